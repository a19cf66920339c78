package com.myapp.sdkproxy;

/**
 * What really serves SdkProxy's calls: a vendor SDK on a device, DefaultBackend elsewhere,
 * a scripted one in tests. Listeners reaching a backend already deliver on the game's main
 * thread, so a backend may call them from any thread. "act" is the current activity (null
 * where there is none).
 */
public interface SdkBackend {
    void init(Object act, OnInitListener listener);

    void showToast(Object act, String text, int duration);

    String getConfig();

    String getChannel();

    String getAppName();

    String getPackageName();

    String getAppVersionName();

    /** Decimal text. */
    String getAppVersionCode();

    boolean isStartFromGameCenter();

    String getAppInfo(String scope, String key);

    void onMoreGame(Object act);

    void startFromGameCenter(Object act);

    void showFloatAd(Object act, int position);

    void hideFloatAd(Object act);

    void logEvent(String name, String json);

    void pay(Object act, String payId, String code, String name, int price, OnPayListener listener);

    void checkPay(Object act, String payId, String code, OnPayListener listener);

    void onExit(Object act, OnExitListener listener);

    void login(Object act, OnLoginListener listener);

    void logout(Object act, OnLoginListener listener);

    void loadUserData(Object act, OnLoginListener listener);

    void updateUserData(Object act, String json, OnLoginListener listener);

    /** code is null when the SDK asks the player for it. */
    void excode(Object act, String code, OnExcodeListener listener);

    void checkSensitive(Object act, String word, OnCheckSensitiveListener listener);

    /** null when there is no such product. */
    PayPoint getPayPoint(String payId);

    PayPoint[] getPayPoints();

    /** position is used by banners only (null: the banner's last position). */
    void loadAd(AdKind kind, Object act, AdPosition position, OnAdListener listener);

    boolean isAdLoaded(AdKind kind, Object act);

    void showAd(AdKind kind, Object act, AdPosition position);

    void hideBannerAd(Object act);

    void destroyAd(AdKind kind, Object act);
}
