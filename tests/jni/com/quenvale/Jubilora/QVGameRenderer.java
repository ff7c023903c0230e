package com.quenvale.Jubilora;

/** The app's GL renderer as far as the game sees it: it reports each new render surface. */
public class QVGameRenderer {
    public native void nativeInit(int width, int height);
}
