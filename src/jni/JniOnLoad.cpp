// The library's entry when the Java side loads it: keep the VM for every later call, and
// connect the platform bridge to the game before the first call arrives.
#include <jni.h>

#include "app/GameAppCallbacks.h"
#include "engine/jni/jvm/JvmBackend.h"

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*)
{
    engine::JvmBackend::getInstance()->setJavaVM(vm);
    GameAppCallbacks::install();
    return JNI_VERSION_1_4;
}
