package com.myapp.sdkproxy;

/** onSuccess gets an object whose toString() is JSON text with the reward under "award". */
public interface OnExcodeListener {
    void onSuccess(Object json);

    void onFailure(String message);

    void onCanceled();
}
