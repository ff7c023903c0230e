package com.jubilora.engine;

import android.content.Context;
import android.opengl.GLSurfaceView;
import android.view.KeyEvent;
import android.view.MotionEvent;
import android.view.SurfaceHolder;

import java.util.concurrent.CountDownLatch;
import java.util.concurrent.TimeUnit;

/**
 * The game's GL surface: a GL ES 2 context, the renderer, and every touch and key forwarded to
 * the GL thread with queueEvent, where the library runs. The activity calls onPause and
 * onResume from its own.
 */
public class EngineSurfaceView extends GLSurfaceView {
    /** How long the UI thread waits for the save of a pause (Android reports an app stuck after 5 s). */
    private static final long PAUSE_WAIT_MILLIS = 3000;

    public EngineSurfaceView(Context context, GLSurfaceView.Renderer renderer) {
        super(context);
        setEGLContextClientVersion(2);
        setEGLConfigChooser(8, 8, 8, 8, 0, 0);
        setRenderer(renderer);
        setFocusableInTouchMode(true);
    }

    @Override
    public boolean onTouchEvent(MotionEvent event) {
        final int action = event.getActionMasked();
        final int count = event.getPointerCount();
        // A pointer that goes down or up alone is the one at the action index; the others
        // only moved, and ACTION_MOVE carries them all.
        final boolean single = action == MotionEvent.ACTION_POINTER_DOWN || action == MotionEvent.ACTION_POINTER_UP;
        final int first = single ? event.getActionIndex() : 0;
        final int n = single ? 1 : count;
        final int[] ids = new int[n];
        final float[] xs = new float[n];
        final float[] ys = new float[n];
        for (int i = 0; i < n; ++i) {
            ids[i] = event.getPointerId(first + i);
            xs[i] = event.getX(first + i);
            ys[i] = event.getY(first + i);
        }
        switch (action) {
            case MotionEvent.ACTION_DOWN:
            case MotionEvent.ACTION_POINTER_DOWN:
                queueEvent(() -> EngineNative.nativeTouchesBegin(ids, xs, ys));
                return true;
            case MotionEvent.ACTION_MOVE:
                queueEvent(() -> EngineNative.nativeTouchesMove(ids, xs, ys));
                return true;
            case MotionEvent.ACTION_UP:
            case MotionEvent.ACTION_POINTER_UP:
                queueEvent(() -> EngineNative.nativeTouchesEnd(ids, xs, ys));
                return true;
            case MotionEvent.ACTION_CANCEL:
                queueEvent(() -> EngineNative.nativeTouchesCancel(ids, xs, ys));
                return true;
            default:
                return super.onTouchEvent(event);
        }
    }

    @Override
    public boolean onKeyDown(int keyCode, KeyEvent event) {
        if (keyCode == EngineNative.KEYCODE_BACK || keyCode == EngineNative.KEYCODE_MENU) {
            // Taken here: the engine decides what the key does (closing an alert, leaving a screen).
            queueEvent(() -> EngineNative.nativeKeyDown(keyCode));
            return true;
        }
        return super.onKeyDown(keyCode, event);
    }

    /** The game saves before the activity is allowed to stop: wait (bounded) for the pause to run. */
    @Override
    public void onPause() {
        final CountDownLatch paused = new CountDownLatch(1);
        queueEvent(() -> {
            EngineNative.nativePause();
            paused.countDown();
        });
        try {
            paused.await(PAUSE_WAIT_MILLIS, TimeUnit.MILLISECONDS);
        } catch (InterruptedException interrupted) {
            Thread.currentThread().interrupt();
        }
        super.onPause();
    }

    @Override
    public void onResume() {
        super.onResume();
        queueEvent(EngineNative::nativeResume);
    }

    @Override
    public void surfaceDestroyed(SurfaceHolder holder) {
        queueEvent(EngineNative::nativeSurfaceDestroyed);
        super.surfaceDestroyed(holder);
    }
}
