package com.myapp.sdkproxy;

public interface OnExitListener {
    void onExitConfirm();

    void onExitCancel();
}
