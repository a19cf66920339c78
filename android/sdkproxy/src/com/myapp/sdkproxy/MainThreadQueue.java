package com.myapp.sdkproxy;

import java.util.concurrent.ConcurrentLinkedQueue;

/**
 * Hands SDK callbacks to the game's main thread: any thread posts, the game drains once per
 * frame (SdkProxy.runMainThreadTasks). The game's handlers touch its scene, which only the
 * main thread may do.
 */
public final class MainThreadQueue {
    private static final ConcurrentLinkedQueue<Runnable> tasks = new ConcurrentLinkedQueue<>();

    private MainThreadQueue() {}

    public static void post(Runnable task) {
        if (task != null) tasks.add(task);
    }

    /**
     * Runs the tasks queued before this call; a task posted meanwhile waits for the next
     * drain, so a task that re-posts itself cannot keep a frame from ending. A failing task
     * is reported and the others still run. Returns how many ran.
     */
    public static int drain() {
        int pending = tasks.size();
        int ran = 0;
        while (pending-- > 0) {
            Runnable task = tasks.poll();
            if (task == null) break;
            try {
                task.run();
            } catch (RuntimeException e) {
                System.err.println("sdkproxy: a callback failed: " + e);
            }
            ran++;
        }
        return ran;
    }

    public static int size() {
        return tasks.size();
    }

    public static void clear() {
        tasks.clear();
    }
}
