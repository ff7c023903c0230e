package com.jubilora.engine;

/**
 * The engine's entry points in libjubilora.so, beside the game's own
 * {@code QVGameRenderer.nativeInit(int, int)}. Every method must be called on the GL thread of
 * the surface view (the renderer's callbacks run there; anything else is queued there with
 * {@code GLSurfaceView.queueEvent}); a call from another thread is refused and logged, since
 * nothing in the game is locked. {@link #nativeSetContext} may also come on any thread before
 * the first surface is created.
 *
 * <p>This class has no Android types in it, so the same source is compiled into the desktop
 * JVM test that drives a whole session through it.
 */
public final class EngineNative {
    /** Android's KeyEvent.KEYCODE_BACK and KEYCODE_MENU: the two keys the engine takes. */
    public static final int KEYCODE_BACK = 4;
    public static final int KEYCODE_MENU = 82;

    private EngineNative() {}

    /**
     * Once, before the first surface: the activity's android.content.res.AssetManager (the
     * APK's assets; kept by the library for the process) and Context.getFilesDir() (where
     * the save files go).
     */
    public static native void nativeSetContext(Object assetManager, String filesDir);

    /** One frame: input queued since the last one, game time stepped by the engine's clock, the scene drawn. */
    public static native void nativeStep();

    /** Pointers that went down, moved, went up or were cancelled: ids and positions in surface pixels, top-left origin. */
    public static native void nativeTouchesBegin(int[] ids, float[] xs, float[] ys);
    public static native void nativeTouchesMove(int[] ids, float[] xs, float[] ys);
    public static native void nativeTouchesEnd(int[] ids, float[] xs, float[] ys);
    public static native void nativeTouchesCancel(int[] ids, float[] xs, float[] ys);

    /** A key went down; true when the engine takes it (back, menu), false for the app to handle. */
    public static native boolean nativeKeyDown(int keyCode);

    /** The app goes to the background: the game stops its animation and music and saves; the save is on disk when this returns. */
    public static native void nativePause();
    /** The app is back in front. */
    public static native void nativeResume();

    /** The surface has a new size in pixels (after the first, which nativeInit gives). */
    public static native void nativeSurfaceChanged(int width, int height);
    /** The surface and its GL context are gone or going: GL objects are forgotten, not deleted. */
    public static native void nativeSurfaceDestroyed();
}
