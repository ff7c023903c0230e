// NativeEntry: the game side of the renderer's native initialisation, which the platform
// calls each time its GL surface is created. The first call makes the one GameApp and
// starts it; later calls (the GL context was recreated after the app came back) only
// restore what the context held and tell the engine it came to the foreground.
#pragma once

/// Posted on a later surface creation, after the GL state was restored.
extern const char* const kEventComeToForeground;

class GameApp;

class NativeEntry {
public:
    /// width, height: the surface's size in pixels.
    static void rendererInit(int width, int height);
    /// The application made by the first call, or null.
    static GameApp* getApplication();
    /// Forgets the application (tests).
    static void resetForTesting();
};
