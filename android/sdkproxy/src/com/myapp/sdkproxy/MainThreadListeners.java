package com.myapp.sdkproxy;

import java.util.concurrent.atomic.AtomicBoolean;

/**
 * Wraps the game's listeners so that every callback runs on the game's main thread
 * (through MainThreadQueue), and a request answers once: the game keeps one callback per
 * request and a second result would reach a caller that has moved on. Ad listeners carry a
 * stream of events and are only moved to the main thread.
 */
final class MainThreadListeners {
    private MainThreadListeners() {}

    /** Lets the first result through; later ones are reported and dropped. */
    private static final class Once {
        private final AtomicBoolean answered = new AtomicBoolean();
        private final String what;

        Once(String what) {
            this.what = what;
        }

        void post(String callback, Runnable task) {
            if (answered.compareAndSet(false, true)) {
                MainThreadQueue.post(task);
            } else {
                System.err.println("sdkproxy: " + what + "." + callback + " after the request was answered; dropped");
            }
        }
    }

    static OnPayListener pay(OnPayListener l) {
        if (l == null) return null;
        Once once = new Once("OnPayListener");
        return new OnPayListener() {
            @Override
            public void onPaySuccess() {
                once.post("onPaySuccess", l::onPaySuccess);
            }

            @Override
            public void onPayFailure(int code, String message) {
                once.post("onPayFailure", () -> l.onPayFailure(code, message));
            }

            @Override
            public void onPayCanceled() {
                once.post("onPayCanceled", l::onPayCanceled);
            }
        };
    }

    static OnExitListener exit(OnExitListener l) {
        if (l == null) return null;
        Once once = new Once("OnExitListener");
        return new OnExitListener() {
            @Override
            public void onExitConfirm() {
                once.post("onExitConfirm", l::onExitConfirm);
            }

            @Override
            public void onExitCancel() {
                once.post("onExitCancel", l::onExitCancel);
            }
        };
    }

    static OnLoginListener login(OnLoginListener l) {
        if (l == null) return null;
        Once once = new Once("OnLoginListener");
        return new OnLoginListener() {
            @Override
            public void onSuccess(Object json) {
                once.post("onSuccess", () -> l.onSuccess(json));
            }

            @Override
            public void onFailure(String message) {
                once.post("onFailure", () -> l.onFailure(message));
            }

            @Override
            public void onLogout() {
                once.post("onLogout", l::onLogout);
            }

            @Override
            public void onUserDataLoaded(Object json) {
                once.post("onUserDataLoaded", () -> l.onUserDataLoaded(json));
            }

            @Override
            public void onUserDataUpdate(Object json) {
                once.post("onUserDataUpdate", () -> l.onUserDataUpdate(json));
            }
        };
    }

    static OnExcodeListener excode(OnExcodeListener l) {
        if (l == null) return null;
        Once once = new Once("OnExcodeListener");
        return new OnExcodeListener() {
            @Override
            public void onSuccess(Object json) {
                once.post("onSuccess", () -> l.onSuccess(json));
            }

            @Override
            public void onFailure(String message) {
                once.post("onFailure", () -> l.onFailure(message));
            }

            @Override
            public void onCanceled() {
                once.post("onCanceled", l::onCanceled);
            }
        };
    }

    static OnCheckSensitiveListener checkSensitive(OnCheckSensitiveListener l) {
        if (l == null) return null;
        Once once = new Once("OnCheckSensitiveListener");
        return new OnCheckSensitiveListener() {
            @Override
            public void onSuccess() {
                once.post("onSuccess", l::onSuccess);
            }

            @Override
            public void onFailure(int code, String message) {
                once.post("onFailure", () -> l.onFailure(code, message));
            }
        };
    }

    static OnInitListener init(OnInitListener l) {
        if (l == null) return null;
        Once once = new Once("OnInitListener");
        return new OnInitListener() {
            @Override
            public void onInitSuccess() {
                once.post("onInitSuccess", l::onInitSuccess);
            }

            @Override
            public void onInitFailure(int code, String message) {
                once.post("onInitFailure", () -> l.onInitFailure(code, message));
            }
        };
    }

    static OnAdListener ad(OnAdListener l) {
        if (l == null) return null;
        return new OnAdListener() {
            @Override
            public void onAdLoaded() {
                MainThreadQueue.post(l::onAdLoaded);
            }

            @Override
            public void onAdFailed(String message) {
                MainThreadQueue.post(() -> l.onAdFailed(message));
            }

            @Override
            public void onAdOpened() {
                MainThreadQueue.post(l::onAdOpened);
            }

            @Override
            public void onAdOpening() {
                MainThreadQueue.post(l::onAdOpening);
            }

            @Override
            public void onAdStarted() {
                MainThreadQueue.post(l::onAdStarted);
            }

            @Override
            public void onAdClosed() {
                MainThreadQueue.post(l::onAdClosed);
            }

            @Override
            public void onAdRewarded(String type, float amount) {
                MainThreadQueue.post(() -> l.onAdRewarded(type, amount));
            }

            @Override
            public void onAdLeftApplication() {
                MainThreadQueue.post(l::onAdLeftApplication);
            }

            @Override
            public void onAdCompleted() {
                MainThreadQueue.post(l::onAdCompleted);
            }
        };
    }
}
