// The library's entry when the Java side loads it: keep the VM for every later call.
#include <jni.h>

#include "engine/jni/jvm/JvmBackend.h"

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*)
{
    engine::JvmBackend::getInstance()->setJavaVM(vm);
    return JNI_VERSION_1_4;
}
