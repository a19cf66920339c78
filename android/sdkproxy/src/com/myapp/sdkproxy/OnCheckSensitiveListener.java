package com.myapp.sdkproxy;

public interface OnCheckSensitiveListener {
    void onSuccess();

    void onFailure(int code, String message);
}
