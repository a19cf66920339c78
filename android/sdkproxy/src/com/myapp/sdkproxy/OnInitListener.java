package com.myapp.sdkproxy;

public interface OnInitListener {
    void onInitSuccess();

    void onInitFailure(int code, String message);
}
