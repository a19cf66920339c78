package com.myapp.sdkproxy;

public interface OnPayListener {
    void onPaySuccess();

    void onPayFailure(int code, String message);

    void onPayCanceled();
}
