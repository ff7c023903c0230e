package com.quenvale.Jubilora;

import com.jubilora.engine.EngineNative;

/**
 * The app's renderer (android/java/com/quenvale/Jubilora/QVGameRenderer.java) without the
 * platform's Renderer interface: the same three callbacks, called by the test's surface view
 * on its GL thread.
 */
public class QVGameRenderer {
    private boolean surfaceIsNew;

    public native void nativeInit(int width, int height);

    public void onSurfaceCreated() {
        surfaceIsNew = true;
    }

    public void onSurfaceChanged(int width, int height) {
        if (surfaceIsNew) {
            surfaceIsNew = false;
            nativeInit(width, height);
        } else {
            EngineNative.nativeSurfaceChanged(width, height);
        }
    }

    public void onDrawFrame() {
        EngineNative.nativeStep();
    }
}
