package com.slidestack.enginetest;

import java.util.ArrayList;
import java.util.List;

/** Stands in for an Android activity: runOnUiThread queues, runUiTasks runs the queue. */
public final class StandInActivity {
    private final List<Runnable> ui = new ArrayList<>();

    public synchronized void runOnUiThread(Runnable r) {
        ui.add(r);
    }

    public int runUiTasks() {
        List<Runnable> batch;
        synchronized (this) {
            batch = new ArrayList<>(ui);
            ui.clear();
        }
        batch.forEach(Runnable::run);
        return batch.size();
    }
}
