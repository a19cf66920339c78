package com.myapp.sdkproxy;

import java.lang.reflect.InvocationTargetException;
import java.lang.reflect.Method;
import java.util.ArrayList;
import java.util.HashMap;
import java.util.HashSet;
import java.util.List;
import java.util.Map;
import java.util.Set;

/**
 * A backend the tests drive from C++ through the bridge: it records every request with its
 * arguments and their types, answers getters from a script, throws on demand and fires any
 * listener callback later, the way a vendor SDK would.
 */
public final class ScriptedBackend implements SdkBackend {
    private static ScriptedBackend current;

    private final List<String> log = new ArrayList<>();
    private final Map<String, String> answers = new HashMap<>();
    private final Set<String> throwing = new HashSet<>();
    private final Map<String, Object> listeners = new HashMap<>();
    private final List<PayPoint> points = new ArrayList<>();
    private final Map<AdKind, Boolean> loaded = new HashMap<>();
    private final Map<String, Runnable> probes = new HashMap<>();

    public static void install() {
        MainThreadQueue.clear();
        current = new ScriptedBackend();
        SdkProxy.setBackend(current);
    }

    public static void uninstall() {
        MainThreadQueue.clear();
        current = null;
        SdkProxy.setBackend(null);
    }

    /** The requests since the last call, one a line. */
    public static synchronized String takeLog() {
        String text = String.join("\n", current.log);
        current.log.clear();
        return text;
    }

    public static synchronized void answer(String method, String value) {
        current.answers.put(method, value);
    }

    /** Runs probe when the request arrives, before it is answered: lets a test look at the game's state then. */
    public static synchronized void probeOn(String method, Runnable probe) {
        current.probes.put(method, probe);
    }

    public static synchronized void throwOn(String method) {
        current.throwing.add(method);
    }

    public static synchronized void setAdLoaded(String kind, boolean value) {
        current.loaded.put(AdKind.valueOf(kind), value);
    }

    public static synchronized void addPayPoint(int id, String code, String name, int price, float localizedPrice,
            String localizedPriceString, String iso, String desc, String localizedName, String localizedDesc) {
        current.points.add(new PayPoint(id, code, name, price, localizedPrice, localizedPriceString, iso, desc,
                localizedName, localizedDesc));
    }

    public static synchronized void addNullPayPoint() {
        current.points.add(null);
    }

    /** Listener kinds: pay, exit, login, excode, sensitive, init, and ad kinds (BANNER, ...). */
    public static void fire(String kind, String callback) {
        invoke(kind, callback);
    }

    public static void fireIntString(String kind, String callback, int code, String message) {
        invoke(kind, callback, code, message);
    }

    public static void fireString(String kind, String callback, String message) {
        invoke(kind, callback, message);
    }

    /** The SDK hands JSON as an object whose toString() is the text. */
    public static void fireJson(String kind, String callback, String json) {
        invoke(kind, callback, new JsonText(json));
    }

    public static void fireReward(String kind, String type, float amount) {
        invoke(kind, "onAdRewarded", type, amount);
    }

    /** Fires from another Java thread, as SDKs do; the game must still see it on its own thread. */
    public static void fireFromThread(String kind, String callback) throws InterruptedException {
        Thread t = new Thread(() -> invoke(kind, callback));
        t.start();
        t.join();
    }

    public static boolean hasListener(String kind) {
        synchronized (ScriptedBackend.class) {
            return current.listeners.get(kind) != null;
        }
    }

    private static final class JsonText {
        private final String text;

        JsonText(String text) {
            this.text = text;
        }

        @Override
        public String toString() {
            return text;
        }
    }

    private static void invoke(String kind, String callback, Object... args) {
        Object listener;
        synchronized (ScriptedBackend.class) {
            listener = current.listeners.get(kind);
        }
        if (listener == null) throw new IllegalStateException("no " + kind + " listener was passed");
        for (Class<?> iface : listener.getClass().getInterfaces()) {
            for (Method m : iface.getMethods()) {
                if (m.getName().equals(callback) && m.getParameterCount() == args.length) {
                    try {
                        m.invoke(listener, args);
                        return;
                    } catch (IllegalAccessException | InvocationTargetException e) {
                        throw new IllegalStateException(e);
                    }
                }
            }
        }
        throw new IllegalArgumentException(kind + " has no callback " + callback);
    }

    private static String describe(Object o) {
        if (o == null) return "null";
        if (o instanceof String) return "\"" + o + "\"";
        if (o instanceof Integer) return o + "i";
        if (o instanceof Float) return o + "f";
        if (o instanceof Boolean) return o.toString();
        if (o instanceof AdPosition) return "AdPosition." + o;
        for (Class<?> iface : o.getClass().getInterfaces()) {
            if (iface.getPackage() == SdkProxy.class.getPackage()) return iface.getSimpleName();
        }
        return o.getClass().getSimpleName();
    }

    private synchronized void record(String method, Object... args) {
        StringBuilder sb = new StringBuilder(method).append('(');
        for (int i = 0; i < args.length; i++) {
            if (i > 0) sb.append(", ");
            sb.append(describe(args[i]));
        }
        log.add(sb.append(')').toString());
        Runnable probe = probes.get(method);
        if (probe != null) probe.run();
        if (throwing.contains(method)) throw new IllegalStateException(method + " failed on purpose");
    }

    private synchronized void keep(String kind, Object listener) {
        listeners.put(kind, listener);
    }

    private synchronized String answerFor(String method) {
        return answers.getOrDefault(method, "");
    }

    @Override
    public void init(Object act, OnInitListener l) {
        record("init", act, l);
        keep("init", l);
    }

    @Override
    public void showToast(Object act, String text, int duration) {
        record("showToast", act, text, duration);
    }

    @Override
    public String getConfig() {
        record("getConfig");
        return answerFor("getConfig");
    }

    @Override
    public String getChannel() {
        record("getChannel");
        return answerFor("getChannel");
    }

    @Override
    public String getAppName() {
        record("getAppName");
        return answerFor("getAppName");
    }

    @Override
    public String getPackageName() {
        record("getPackageName");
        return answerFor("getPackageName");
    }

    @Override
    public String getAppVersionName() {
        record("getAppVersionName");
        return answerFor("getAppVersionName");
    }

    @Override
    public String getAppVersionCode() {
        record("getAppVersionCode");
        return answerFor("getAppVersionCode");
    }

    @Override
    public boolean isStartFromGameCenter() {
        record("isStartFromGameCenter");
        return "true".equals(answerFor("isStartFromGameCenter"));
    }

    @Override
    public String getAppInfo(String scope, String key) {
        record("getAppInfo", scope, key);
        return answerFor("getAppInfo:" + key);
    }

    @Override
    public void onMoreGame(Object act) {
        record("onMoreGame", act);
    }

    @Override
    public void startFromGameCenter(Object act) {
        record("startFromGameCenter", act);
    }

    @Override
    public void showFloatAd(Object act, int position) {
        record("showFloatAd", act, position);
    }

    @Override
    public void hideFloatAd(Object act) {
        record("hideFloatAd", act);
    }

    @Override
    public void logEvent(String name, String json) {
        record("logEvent", name, json);
    }

    @Override
    public void pay(Object act, String payId, String code, String name, int price, OnPayListener l) {
        record("pay", act, payId, code, name, price, l);
        keep("pay", l);
    }

    @Override
    public void checkPay(Object act, String payId, String code, OnPayListener l) {
        record("check_pay", act, payId, code, l);
        keep("pay", l);
    }

    @Override
    public void onExit(Object act, OnExitListener l) {
        record("onExit", act, l);
        keep("exit", l);
    }

    @Override
    public void login(Object act, OnLoginListener l) {
        record("login", act, l);
        keep("login", l);
    }

    @Override
    public void logout(Object act, OnLoginListener l) {
        record("logout", act, l);
        keep("login", l);
    }

    @Override
    public void loadUserData(Object act, OnLoginListener l) {
        record("loadUserData", act, l);
        keep("login", l);
    }

    @Override
    public void updateUserData(Object act, String json, OnLoginListener l) {
        record("updateUserData", act, json, l);
        keep("login", l);
    }

    @Override
    public void excode(Object act, String code, OnExcodeListener l) {
        if (code == null) {
            record("excode", act, l);
        } else {
            record("excode", act, code, l);
        }
        keep("excode", l);
    }

    @Override
    public void checkSensitive(Object act, String word, OnCheckSensitiveListener l) {
        record("checkSensitive", act, word, l);
        keep("sensitive", l);
    }

    @Override
    public synchronized PayPoint getPayPoint(String payId) {
        record("getPayPoint", payId);
        for (PayPoint p : points) {
            if (p != null && String.valueOf(p.getId()).equals(payId)) return p;
        }
        return null;
    }

    @Override
    public synchronized PayPoint[] getPayPoints() {
        record("getPayPoints");
        return points.toArray(new PayPoint[0]);
    }

    private static String adName(AdKind kind) {
        switch (kind) {
            case BANNER:
                return "BannerAd";
            case INTERSTITIAL:
                return "InterstitialAd";
            case FULLSCREEN:
                return "FullScreenAd";
            default:
                return "RewardVideoAd";
        }
    }

    @Override
    public void loadAd(AdKind kind, Object act, AdPosition position, OnAdListener l) {
        if (kind == AdKind.BANNER) {
            record("load" + adName(kind), act, position, l);
        } else {
            record("load" + adName(kind), act, l);
        }
        keep(kind.name(), l);
    }

    @Override
    public synchronized boolean isAdLoaded(AdKind kind, Object act) {
        record("is" + adName(kind) + "Loaded", act);
        return loaded.getOrDefault(kind, Boolean.FALSE);
    }

    @Override
    public void showAd(AdKind kind, Object act, AdPosition position) {
        if (position != null) {
            record("show" + adName(kind), act, position);
        } else {
            record("show" + adName(kind), act);
        }
    }

    @Override
    public void hideBannerAd(Object act) {
        record("hideBannerAd", act);
    }

    @Override
    public void destroyAd(AdKind kind, Object act) {
        record("destroy" + adName(kind), act);
    }
}
