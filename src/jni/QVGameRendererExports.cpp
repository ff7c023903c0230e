// The one export of the app's GL renderer: the Java side calls it each time its render
// surface is created, with the surface's size in pixels. The first call starts the game;
// later ones restore what a recreated GL context lost.
#include <jni.h>

#include "app/NativeEntry.h"
#include "engine/app/SurfaceLoop.h"
#include "jni/JniGuard.h"

extern "C" JNIEXPORT void JNICALL Java_com_quenvale_Jubilora_QVGameRenderer_nativeInit(
    JNIEnv*, jobject, jint width, jint height)
{
    quenvale::jniGuarded("QVGameRenderer.nativeInit", [&] {
        // The first surface names the GL thread; every later one must come on it too.
        if (engine::SurfaceLoop::getInstance()->checkGLThread("QVGameRenderer.nativeInit"))
            NativeEntry::rendererInit(static_cast<int>(width), static_cast<int>(height));
    });
}
