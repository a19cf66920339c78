package com.slidestack.enginetest;

import java.util.ArrayList;
import java.util.List;

/** What the bridge tests call: one method per argument and result type, fields, failures. */
public final class Probe {
    public static int counter = 7;
    public static String label = "start";
    public static float ratio = 0.5f;
    public static long big = 1L << 40;
    public static boolean flag = true;
    public static Probe shared = new Probe("shared");
    public static final List<String> calls = new ArrayList<>();

    private final String name;

    public Probe(String name) {
        this.name = name;
    }

    public Probe(String name, int times) {
        this.name = name.repeat(times);
    }

    public static int add(int a, int b) {
        return a + b;
    }

    public static long twice(long v) {
        return v * 2;
    }

    public static float half(float v) {
        return v / 2;
    }

    public static double third(double v) {
        return v / 3;
    }

    public static boolean not(boolean v) {
        return !v;
    }

    public static String describe(String text, int i, float f, long l, boolean b) {
        return text + "|" + i + "|" + f + "|" + l + "|" + b;
    }

    public static int length(String text) {
        return text.length();
    }

    public static String codePoints(String text) {
        StringBuilder sb = new StringBuilder();
        text.codePoints().forEach(c -> sb.append(Integer.toHexString(c)).append(' '));
        return sb.toString().trim();
    }

    public static String emoji() {
        return "\uD83D\uDE00\u56DE";
    }

    public static String nothing() {
        return null;
    }

    public static Probe make(String name) {
        return new Probe(name);
    }

    public static Probe[] several() {
        return new Probe[] {new Probe("a"), null, new Probe("c")};
    }

    public static String nameOf(Probe p) {
        return p == null ? "null" : p.name;
    }

    public static String nameOfAny(Object o) {
        return o == null ? "null" : o.toString();
    }

    public static int boom(String why) {
        throw new IllegalStateException(why);
    }

    public static void record(String call) {
        calls.add(call);
    }

    public static String takeCalls() {
        String joined = String.join(";", calls);
        calls.clear();
        return joined;
    }

    public String getName() {
        return name;
    }

    public String greet(String who, int times) {
        return (name + " greets " + who + " ").repeat(times).trim();
    }

    public void fail() {
        throw new UnsupportedOperationException("no");
    }

    @Override
    public String toString() {
        return "Probe(" + name + ")";
    }

    /** A listener the tests implement in C++. */
    public interface Listener {
        void onEmpty();

        void onValues(int i, float f, String s, long l, boolean b, double d);

        void onObject(Object json);

        int answer();
    }

    private static Listener kept;

    public static void keep(Listener listener) {
        kept = listener;
    }

    /** Calls back like an SDK would: every method with sample values, from Java. */
    public static void fire(Listener listener) {
        listener.onEmpty();
        listener.onValues(-3, 2.5f, "\u56DE\u9000 ok", 1L << 40, true, 0.25);
        listener.onObject(new StringBuilder("{\"award\":5}"));
        calls.add("answer=" + listener.answer());
        calls.add("string=" + listener.toString().contains("@native"));
        calls.add("equals=" + listener.equals(listener));
    }

    public static void fireKept() {
        if (kept != null) kept.onEmpty();
    }

    public static void forget() {
        kept = null;
    }

    /** Calls back from a fresh Java thread and waits for it. */
    public static void fireFromThread(Listener listener) throws InterruptedException {
        Thread t = new Thread(listener::onEmpty);
        t.start();
        t.join();
    }
}
