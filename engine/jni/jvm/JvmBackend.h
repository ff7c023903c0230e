// JvmBackend: static calls into a real Java VM through JNI. The VM is handed over once,
// from JNI_OnLoad; each call finds the class and method again and frees every local
// reference it made, so calls can run from long native loops without leaking.
#pragma once

#include <jni.h>

#include "engine/jni/JavaBackend.h"

namespace engine {

class JvmBackend : public JavaBackend {
public:
    static JvmBackend* getInstance();

    /// From JNI_OnLoad. From then on JavaCall goes to this VM.
    void setJavaVM(JavaVM* vm) { javaVM = vm; }
    JavaVM* getJavaVM() const { return javaVM; }
    bool hasJavaVM() const { return javaVM != nullptr; }
    /// The calling thread's environment, attaching the thread when needed (it is detached
    /// again when the thread ends). Null without a VM or when attaching fails.
    JNIEnv* getEnv();

    bool callStatic(const JavaMethod& method, const JavaSignature& signature,
        const std::vector<JavaValue>& arguments, JavaValue& result) override;

private:
    JvmBackend() = default;

    JavaVM* javaVM = nullptr;
};

} // namespace engine
