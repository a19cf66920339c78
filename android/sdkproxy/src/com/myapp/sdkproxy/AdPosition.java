package com.myapp.sdkproxy;

/** Where a banner or floating ad sits on the screen. */
public enum AdPosition {
    NONE,
    TOP,
    BOTTOM,
    TOPLEFT,
    TOPRIGHT,
    BOTTOMLEFT,
    BOTTOMRIGHT,
    CENTER,
    LEFTCENTER,
    RIGHTCENTER,
    TOPCENTER,
    BOTTOMCENTER
}
