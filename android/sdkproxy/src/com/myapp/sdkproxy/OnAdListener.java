package com.myapp.sdkproxy;

public interface OnAdListener {
    void onAdLoaded();

    void onAdFailed(String message);

    void onAdOpened();

    void onAdOpening();

    void onAdStarted();

    void onAdClosed();

    void onAdRewarded(String type, float amount);

    void onAdLeftApplication();

    void onAdCompleted();
}
