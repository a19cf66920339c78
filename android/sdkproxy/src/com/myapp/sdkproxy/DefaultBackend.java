package com.myapp.sdkproxy;

import java.io.IOException;
import java.io.InputStream;
import java.io.InputStreamReader;
import java.nio.charset.StandardCharsets;
import java.util.EnumMap;
import java.util.Map;
import java.util.Properties;

/**
 * The backend when no vendor SDK is installed: app facts from app.properties beside this
 * class, an empty remote configuration, no payment or login service, and ads that load at
 * once and, with "demoAd" = "y", reward a shown video.
 */
public class DefaultBackend implements SdkBackend {
    private final Properties info = new Properties();
    private final Map<AdKind, OnAdListener> adListeners = new EnumMap<>(AdKind.class);
    private final Map<AdKind, Boolean> adLoaded = new EnumMap<>(AdKind.class);

    public DefaultBackend() {
        try (InputStream in = DefaultBackend.class.getResourceAsStream("app.properties")) {
            if (in != null) info.load(new InputStreamReader(in, StandardCharsets.UTF_8));
        } catch (IOException e) {
            System.err.println("sdkproxy: app.properties unreadable: " + e);
        }
    }

    private String fact(String key) {
        return info.getProperty(key, "");
    }

    @Override
    public void init(Object act, OnInitListener listener) {
        if (listener != null) listener.onInitSuccess();
    }

    @Override
    public void showToast(Object act, String text, int duration) {
        System.err.println("sdkproxy toast: " + text);
    }

    @Override
    public String getConfig() {
        return "{}";
    }

    @Override
    public String getChannel() {
        return fact("channel");
    }

    @Override
    public String getAppName() {
        return fact("appName");
    }

    @Override
    public String getPackageName() {
        return fact("packageName");
    }

    @Override
    public String getAppVersionName() {
        return fact("versionName");
    }

    @Override
    public String getAppVersionCode() {
        return fact("versionCode");
    }

    @Override
    public boolean isStartFromGameCenter() {
        return false;
    }

    @Override
    public String getAppInfo(String scope, String key) {
        return key == null ? "" : fact(key);
    }

    @Override
    public void onMoreGame(Object act) {}

    @Override
    public void startFromGameCenter(Object act) {}

    @Override
    public void showFloatAd(Object act, int position) {}

    @Override
    public void hideFloatAd(Object act) {}

    @Override
    public void logEvent(String name, String json) {}

    @Override
    public void pay(Object act, String payId, String code, String name, int price, OnPayListener listener) {
        if (listener != null) listener.onPayFailure(-1, "no payment service");
    }

    @Override
    public void checkPay(Object act, String payId, String code, OnPayListener listener) {
        if (listener != null) listener.onPayFailure(-1, "no payment service");
    }

    @Override
    public void onExit(Object act, OnExitListener listener) {
        // There is no dialog of our own here: the game has asked the player already.
        if (listener != null) listener.onExitConfirm();
    }

    @Override
    public void login(Object act, OnLoginListener listener) {
        if (listener != null) listener.onFailure("no login service");
    }

    @Override
    public void logout(Object act, OnLoginListener listener) {
        if (listener != null) listener.onLogout();
    }

    @Override
    public void loadUserData(Object act, OnLoginListener listener) {
        if (listener != null) listener.onFailure("no login service");
    }

    @Override
    public void updateUserData(Object act, String json, OnLoginListener listener) {
        if (listener != null) listener.onFailure("no login service");
    }

    @Override
    public void excode(Object act, String code, OnExcodeListener listener) {
        if (listener != null) listener.onFailure("no exchange-code service");
    }

    @Override
    public void checkSensitive(Object act, String word, OnCheckSensitiveListener listener) {
        if (listener != null) listener.onSuccess();
    }

    @Override
    public PayPoint getPayPoint(String payId) {
        return null;
    }

    @Override
    public PayPoint[] getPayPoints() {
        return new PayPoint[0];
    }

    @Override
    public synchronized void loadAd(AdKind kind, Object act, AdPosition position, OnAdListener listener) {
        adListeners.put(kind, listener);
        adLoaded.put(kind, Boolean.TRUE);
        if (listener != null) listener.onAdLoaded();
    }

    @Override
    public synchronized boolean isAdLoaded(AdKind kind, Object act) {
        return adLoaded.getOrDefault(kind, Boolean.FALSE);
    }

    @Override
    public synchronized void showAd(AdKind kind, Object act, AdPosition position) {
        OnAdListener l = adListeners.get(kind);
        if (!isAdLoaded(kind, act)) {
            if (l != null) l.onAdFailed("no ad loaded");
            return;
        }
        if (l == null) return;
        l.onAdOpening();
        l.onAdOpened();
        if (kind == AdKind.BANNER) return;  // a banner stays up until hidden
        adLoaded.put(kind, Boolean.FALSE);
        l.onAdStarted();
        if (kind == AdKind.REWARDVIDEO && "y".equals(fact("demoAd"))) {
            l.onAdRewarded("demo", 1f);
            l.onAdCompleted();
        }
        l.onAdClosed();
    }

    @Override
    public void hideBannerAd(Object act) {}

    @Override
    public synchronized void destroyAd(AdKind kind, Object act) {
        adLoaded.put(kind, Boolean.FALSE);
        adListeners.remove(kind);
    }
}
