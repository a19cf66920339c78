package com.myapp.sdkproxy;

/**
 * The platform SDK as the game sees it: static calls made through the JNI bridge. Each
 * delegates to the installed backend; listeners are wrapped so that their callbacks reach
 * the game on its main thread, once per request. A backend's exception reaches the caller
 * (the bridge reports it and uses its fallback).
 */
public class SdkProxy {
    private static volatile SdkBackend backend = new DefaultBackend();

    public SdkProxy() {}

    public static void setBackend(SdkBackend b) {
        backend = b == null ? new DefaultBackend() : b;
    }

    public static SdkBackend getBackend() {
        return backend;
    }

    /** The game calls this once per frame on its main thread; returns how many callbacks ran. */
    public static int runMainThreadTasks() {
        return MainThreadQueue.drain();
    }

    public static void init(Object act, OnInitListener listener) {
        backend.init(act, MainThreadListeners.init(listener));
    }

    public static void showToast(Object act, String text, int duration) {
        backend.showToast(act, text, duration);
    }

    public static String getConfig() {
        return backend.getConfig();
    }

    public static String getChannel() {
        return backend.getChannel();
    }

    public static String getAppName() {
        return backend.getAppName();
    }

    public static String getPackageName() {
        return backend.getPackageName();
    }

    public static String getAppVersionName() {
        return backend.getAppVersionName();
    }

    public static String getAppVersionCode() {
        return backend.getAppVersionCode();
    }

    public static boolean isStartFromGameCenter() {
        return backend.isStartFromGameCenter();
    }

    public static String getAppInfo(String scope, String key) {
        return backend.getAppInfo(scope, key);
    }

    public static void onMoreGame(Object act) {
        backend.onMoreGame(act);
    }

    public static void startFromGameCenter(Object act) {
        backend.startFromGameCenter(act);
    }

    public static void showFloatAd(Object act, int position) {
        backend.showFloatAd(act, position);
    }

    public static void hideFloatAd(Object act) {
        backend.hideFloatAd(act);
    }

    public static void logEvent(String name, String json) {
        backend.logEvent(name, json);
    }

    public static void pay(Object act, String payId, String code, String name, int price, OnPayListener listener) {
        backend.pay(act, payId, code, name, price, MainThreadListeners.pay(listener));
    }

    public static void check_pay(Object act, String payId, String code, OnPayListener listener) {
        backend.checkPay(act, payId, code, MainThreadListeners.pay(listener));
    }

    public static void onExit(Object act, OnExitListener listener) {
        backend.onExit(act, MainThreadListeners.exit(listener));
    }

    public static void login(Object act, OnLoginListener listener) {
        backend.login(act, MainThreadListeners.login(listener));
    }

    public static void logout(Object act, OnLoginListener listener) {
        backend.logout(act, MainThreadListeners.login(listener));
    }

    public static void loadUserData(Object act, OnLoginListener listener) {
        backend.loadUserData(act, MainThreadListeners.login(listener));
    }

    public static void updateUserData(Object act, String json, OnLoginListener listener) {
        backend.updateUserData(act, json, MainThreadListeners.login(listener));
    }

    public static void excode(Object act, OnExcodeListener listener) {
        backend.excode(act, null, MainThreadListeners.excode(listener));
    }

    public static void excode(Object act, String code, OnExcodeListener listener) {
        backend.excode(act, code, MainThreadListeners.excode(listener));
    }

    public static void checkSensitive(Object act, String word, OnCheckSensitiveListener listener) {
        backend.checkSensitive(act, word, MainThreadListeners.checkSensitive(listener));
    }

    public static PayPoint getPayPoint(String payId) {
        return backend.getPayPoint(payId);
    }

    public static PayPoint[] getPayPoints() {
        PayPoint[] points = backend.getPayPoints();
        return points == null ? new PayPoint[0] : points;
    }

    // Banner.
    public static void loadBannerAd(Object act, AdPosition position, OnAdListener listener) {
        backend.loadAd(AdKind.BANNER, act, position, MainThreadListeners.ad(listener));
    }

    public static boolean isBannerAdLoaded(Object act) {
        return backend.isAdLoaded(AdKind.BANNER, act);
    }

    public static void showBannerAd(Object act) {
        backend.showAd(AdKind.BANNER, act, null);
    }

    public static void showBannerAd(Object act, AdPosition position) {
        backend.showAd(AdKind.BANNER, act, position);
    }

    public static void hideBannerAd(Object act) {
        backend.hideBannerAd(act);
    }

    public static void destroyBannerAd(Object act) {
        backend.destroyAd(AdKind.BANNER, act);
    }

    // Interstitial.
    public static void loadInterstitialAd(Object act, OnAdListener listener) {
        backend.loadAd(AdKind.INTERSTITIAL, act, null, MainThreadListeners.ad(listener));
    }

    public static boolean isInterstitialAdLoaded(Object act) {
        return backend.isAdLoaded(AdKind.INTERSTITIAL, act);
    }

    public static void showInterstitialAd(Object act) {
        backend.showAd(AdKind.INTERSTITIAL, act, null);
    }

    public static void destroyInterstitialAd(Object act) {
        backend.destroyAd(AdKind.INTERSTITIAL, act);
    }

    // Full screen.
    public static void loadFullScreenAd(Object act, OnAdListener listener) {
        backend.loadAd(AdKind.FULLSCREEN, act, null, MainThreadListeners.ad(listener));
    }

    public static boolean isFullScreenAdLoaded(Object act) {
        return backend.isAdLoaded(AdKind.FULLSCREEN, act);
    }

    public static void showFullScreenAd(Object act) {
        backend.showAd(AdKind.FULLSCREEN, act, null);
    }

    public static void destroyFullScreenAd(Object act) {
        backend.destroyAd(AdKind.FULLSCREEN, act);
    }

    // Rewarded video.
    public static void loadRewardVideoAd(Object act, OnAdListener listener) {
        backend.loadAd(AdKind.REWARDVIDEO, act, null, MainThreadListeners.ad(listener));
    }

    public static boolean isRewardVideoAdLoaded(Object act) {
        return backend.isAdLoaded(AdKind.REWARDVIDEO, act);
    }

    public static void showRewardVideoAd(Object act) {
        backend.showAd(AdKind.REWARDVIDEO, act, null);
    }

    public static void destroyRewardVideoAd(Object act) {
        backend.destroyAd(AdKind.REWARDVIDEO, act);
    }
}
