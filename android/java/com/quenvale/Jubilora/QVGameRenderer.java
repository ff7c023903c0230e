package com.quenvale.Jubilora;

import android.opengl.GLSurfaceView;

import com.jubilora.engine.EngineNative;

import javax.microedition.khronos.egl.EGLConfig;
import javax.microedition.khronos.opengles.GL10;

/**
 * The game's renderer: its class and its nativeInit are the names the library exports. The
 * platform calls all three callbacks on the GL thread with the context current.
 */
public class QVGameRenderer implements GLSurfaceView.Renderer {
    private boolean surfaceIsNew;

    /** Each new surface, the first and every one after a lost context: the library starts or restores the game. */
    public native void nativeInit(int width, int height);

    @Override
    public void onSurfaceCreated(GL10 unused, EGLConfig config) {
        // The size comes with onSurfaceChanged, which always follows.
        surfaceIsNew = true;
    }

    @Override
    public void onSurfaceChanged(GL10 unused, int width, int height) {
        if (surfaceIsNew) {
            surfaceIsNew = false;
            nativeInit(width, height);
        } else {
            EngineNative.nativeSurfaceChanged(width, height);
        }
    }

    @Override
    public void onDrawFrame(GL10 unused) {
        EngineNative.nativeStep();
    }
}
