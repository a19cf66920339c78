package com.myapp.sdkproxy;

/** The json arguments are objects whose toString() is JSON text. */
public interface OnLoginListener {
    void onSuccess(Object json);

    void onFailure(String message);

    void onLogout();

    void onUserDataLoaded(Object json);

    void onUserDataUpdate(Object json);
}
