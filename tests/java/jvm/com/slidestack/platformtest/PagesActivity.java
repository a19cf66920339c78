package com.slidestack.platformtest;

/** Stands in for the game's Android activity: records which of its page methods were called. */
public final class PagesActivity {
    private final StringBuilder calls = new StringBuilder();

    private synchronized void record(String call) {
        if (calls.length() > 0) calls.append(',');
        calls.append(call);
    }

    public void HideSplash() { record("HideSplash"); }
    public void OpenTerms() { record("OpenTerms"); }
    public void OpenPrivacy() { record("OpenPrivacy"); }
    public void OpenHelp() { record("OpenHelp"); }
    public void Show(String page, String anchor) { record("Show(" + page + "," + anchor + ")"); }

    public synchronized String calls() { return calls.toString(); }
}
