package com.slidestack.engine;

/**
 * Where native code finds the current activity: the Android activity stores itself here in
 * onCreate (and clears it in onDestroy). Nothing sets it on the desktop.
 */
public final class SlidestackPlayer {
    public static volatile Object currentActivity;

    private SlidestackPlayer() {}
}
