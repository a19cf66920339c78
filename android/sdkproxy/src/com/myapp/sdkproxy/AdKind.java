package com.myapp.sdkproxy;

/** The four ad formats; backends get one call per operation with the format as argument. */
public enum AdKind {
    BANNER,
    INTERSTITIAL,
    FULLSCREEN,
    REWARDVIDEO
}
