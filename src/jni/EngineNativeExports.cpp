// The native methods of the engine's own Java class com.jubilora.engine.EngineNative: the
// frame, the touches and keys, the app's pauses and resumes and the surface's changes, as
// the app's GL surface view delivers them. Every one belongs to the GL thread (the Java
// side queues them there with queueEvent); a call from another thread is refused and logged.
#include <jni.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/app/SurfaceLoop.h"
#include "engine/base/Log.h"
#include "engine/jni/jvm/JniText.h"
#include "engine/platform/FileUtils.h"
#include "jni/JniGuard.h"
#if defined(__ANDROID__)
#include "engine/platform/android/AndroidAssetSource.h"
#endif

using engine::SurfaceLoop;
using Phase = engine::TouchDispatcher::Phase;
using quenvale::jniGuarded;

namespace {

/// Runs body on the GL thread only.
template <typename Body>
void onGLThread(const char* name, Body&& body)
{
    jniGuarded(name, [&] {
        if (SurfaceLoop::getInstance()->checkGLThread(name))
            body();
    });
}

void deliverTouches(const char* name, JNIEnv* env, Phase phase, jintArray ids, jfloatArray xs, jfloatArray ys)
{
    onGLThread(name, [&] {
        if (!ids || !xs || !ys)
            return;
        const jsize count = std::min({env->GetArrayLength(ids), env->GetArrayLength(xs), env->GetArrayLength(ys)});
        const auto size = static_cast<size_t>(count);
        std::vector<jint> pointerIds(size);
        std::vector<jfloat> x(size), y(size);
        env->GetIntArrayRegion(ids, 0, count, pointerIds.data());
        env->GetFloatArrayRegion(xs, 0, count, x.data());
        env->GetFloatArrayRegion(ys, 0, count, y.data());
        const std::vector<int> converted(pointerIds.begin(), pointerIds.end());
        SurfaceLoop::getInstance()->touches(phase, converted.data(), x.data(), y.data(), size);
    });
}

} // namespace

extern "C" {

JNIEXPORT void JNICALL Java_com_jubilora_engine_EngineNative_nativeSetContext(JNIEnv* env, jclass, jobject assets,
    jstring filesDir)
{
    jniGuarded("EngineNative.nativeSetContext", [&] {
        // An activity made again in the same process hands over the same folders: the
        // process keeps what the first one gave.
        if (SurfaceLoop::getInstance()->hasStarted())
            return;
        std::string folder = engine::toStdString(env, filesDir);
        if (!folder.empty() && folder.back() != '/')
            folder += '/';
        engine::FileUtils::getInstance()->setWritablePath(folder);
#if defined(__ANDROID__)
        engine::AndroidAssetSource::installFromJava(env, assets);
#else
        // The desktop's files come from the resource root; only Android has a manager.
        if (assets)
            engine::log("EngineNative.nativeSetContext: no asset manager on this platform; files come from %s",
                engine::FileUtils::getInstance()->getResourceRoot().c_str());
#endif
    });
}

JNIEXPORT void JNICALL Java_com_jubilora_engine_EngineNative_nativeStep(JNIEnv*, jclass)
{
    onGLThread("EngineNative.nativeStep", [] { SurfaceLoop::getInstance()->step(); });
}

JNIEXPORT void JNICALL Java_com_jubilora_engine_EngineNative_nativeTouchesBegin(JNIEnv* env, jclass, jintArray ids,
    jfloatArray xs, jfloatArray ys)
{
    deliverTouches("EngineNative.nativeTouchesBegin", env, Phase::Began, ids, xs, ys);
}

JNIEXPORT void JNICALL Java_com_jubilora_engine_EngineNative_nativeTouchesMove(JNIEnv* env, jclass, jintArray ids,
    jfloatArray xs, jfloatArray ys)
{
    deliverTouches("EngineNative.nativeTouchesMove", env, Phase::Moved, ids, xs, ys);
}

JNIEXPORT void JNICALL Java_com_jubilora_engine_EngineNative_nativeTouchesEnd(JNIEnv* env, jclass, jintArray ids,
    jfloatArray xs, jfloatArray ys)
{
    deliverTouches("EngineNative.nativeTouchesEnd", env, Phase::Ended, ids, xs, ys);
}

JNIEXPORT void JNICALL Java_com_jubilora_engine_EngineNative_nativeTouchesCancel(JNIEnv* env, jclass, jintArray ids,
    jfloatArray xs, jfloatArray ys)
{
    deliverTouches("EngineNative.nativeTouchesCancel", env, Phase::Cancelled, ids, xs, ys);
}

JNIEXPORT jboolean JNICALL Java_com_jubilora_engine_EngineNative_nativeKeyDown(JNIEnv*, jclass, jint keyCode)
{
    bool taken = false;
    onGLThread("EngineNative.nativeKeyDown", [&] { taken = SurfaceLoop::getInstance()->keyDown(int(keyCode)); });
    return taken ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT void JNICALL Java_com_jubilora_engine_EngineNative_nativePause(JNIEnv*, jclass)
{
    onGLThread("EngineNative.nativePause", [] { SurfaceLoop::getInstance()->pause(); });
}

JNIEXPORT void JNICALL Java_com_jubilora_engine_EngineNative_nativeResume(JNIEnv*, jclass)
{
    onGLThread("EngineNative.nativeResume", [] { SurfaceLoop::getInstance()->resume(); });
}

JNIEXPORT void JNICALL Java_com_jubilora_engine_EngineNative_nativeSurfaceChanged(JNIEnv*, jclass, jint width,
    jint height)
{
    onGLThread("EngineNative.nativeSurfaceChanged",
        [&] { SurfaceLoop::getInstance()->surfaceChanged(int(width), int(height)); });
}

JNIEXPORT void JNICALL Java_com_jubilora_engine_EngineNative_nativeSurfaceDestroyed(JNIEnv*, jclass)
{
    onGLThread("EngineNative.nativeSurfaceDestroyed", [] { SurfaceLoop::getInstance()->surfaceDestroyed(); });
}

} // extern "C"
