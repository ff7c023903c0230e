/*
 * Runs a static Java call from start to end: callStatic() gets the thread's environment and opens
 * a local reference frame, then lookUpAndInvoke() finds the class and method, turns the arguments
 * into jvalues and invokes. Results become C++ values before the frame is popped. Failures are
 * logged and come back as false, with the Java exception cleared on the way. setJavaVM() has to
 * come first: without a VM, getEnv() gives null and callStatic() fails.
 */
#include "engine/jni/jvm/JvmBackend.h"

#include "engine/base/Log.h"
#include "engine/jni/jvm/JniText.h"

namespace engine {

namespace {

/// Detaches a thread that getEnv() attached, when that thread ends.
struct AttachedThread {
    // Stays null on threads that were already attached, so the destructor leaves those alone.
    JavaVM* vm = nullptr;
    ~AttachedThread()
    {
        if (vm)
            vm->DetachCurrentThread();
    }
};

thread_local AttachedThread attachedThread;

/// True when an exception was pending (it is cleared: it must not reach the caller's Java frame).
bool clearPendingException(JNIEnv* env, bool describe)
{
    if (!env->ExceptionCheck())
        return false;
    // Has to come before the clear, which discards the exception and its stack trace.
    if (describe)
        env->ExceptionDescribe();
    env->ExceptionClear();
    return true;
}

// Fills the union member that matches the value's kind. False for a "no value" argument, or when a
// Java string or array could not be made; in the second case an exception may still be pending,
// and the caller clears it.
bool toJValue(JNIEnv* env, const JavaValue& value, jvalue& out)
{
    switch (JavaSignature::kindOf(value)) {
    case JavaSignature::Kind::Boolean: out.z = std::get<bool>(value) ? JNI_TRUE : JNI_FALSE; return true;
    case JavaSignature::Kind::Int: out.i = std::get<int>(value); return true;
    case JavaSignature::Kind::Float: out.f = std::get<float>(value); return true;
    case JavaSignature::Kind::Double: out.d = std::get<double>(value); return true;
    case JavaSignature::Kind::String: out.l = toJavaString(env, std::get<std::string>(value)); return out.l != nullptr;
    case JavaSignature::Kind::StringArray:
        out.l = toJavaStrings(env, std::get<std::vector<std::string>>(value));
        return out.l != nullptr;
    case JavaSignature::Kind::Void: break;
    }
    return false;
}

/// Calls the method; an object result is converted only after the exception check, as
/// JNI allows nothing else while an exception is pending.
bool invokeStatic(JNIEnv* env, jclass type, jmethodID id, JavaSignature::Kind kind, const jvalue* values,
    JavaValue& result)
{
    using Kind = JavaSignature::Kind;
    jobject object = nullptr;
    switch (kind) {
    case Kind::Void: env->CallStaticVoidMethodA(type, id, values); break;
    case Kind::Boolean: result = env->CallStaticBooleanMethodA(type, id, values) == JNI_TRUE; break;
    case Kind::Int: result = static_cast<int>(env->CallStaticIntMethodA(type, id, values)); break;
    case Kind::Float: result = static_cast<float>(env->CallStaticFloatMethodA(type, id, values)); break;
    case Kind::Double: result = static_cast<double>(env->CallStaticDoubleMethodA(type, id, values)); break;
    case Kind::String:
    case Kind::StringArray: object = env->CallStaticObjectMethodA(type, id, values); break;
    }
    if (clearPendingException(env, true)) {
        // The primitive cases have already stored what the interrupted call returned, which means
        // nothing; the caller gets "no value" instead.
        result = JavaValue();
        return false;
    }
    if (kind == Kind::String)
        result = toStdString(env, static_cast<jstring>(object));
    else if (kind == Kind::StringArray)
        result = toStdStrings(env, static_cast<jobjectArray>(object));
    return true;
}

bool lookUpAndInvoke(JNIEnv* env, const JavaMethod& method, const JavaSignature& signature,
    const std::vector<JavaValue>& arguments, JavaValue& result)
{
    jclass type = env->FindClass(method.classPath);
    // A failed lookup throws in Java as well as returning null, so the exception is cleared before
    // anything else runs.
    if (clearPendingException(env, false) || !type) {
        log("JavaCall: class %s not found (for %s%s)", method.classPath, method.name, method.signature);
        return false;
    }
    jmethodID id = env->GetStaticMethodID(type, method.name, method.signature);
    if (clearPendingException(env, false) || !id) {
        log("JavaCall: no static method %s.%s%s", method.classPath, method.name, method.signature);
        return false;
    }
    std::vector<jvalue> values(arguments.size());
    for (size_t i = 0; i < arguments.size(); ++i) {
        if (!toJValue(env, arguments[i], values[i])) {
            clearPendingException(env, false);
            // Counts from 1: a failure at index 0 is logged as argument 1.
            log("JavaCall: cannot pass argument %zu of %s.%s", i + 1, method.classPath, method.name);
            return false;
        }
    }
    if (!invokeStatic(env, type, id, signature.getResultKind(), values.data(), result)) {
        log("JavaCall: %s.%s%s threw an exception", method.classPath, method.name, method.signature);
        return false;
    }
    return true;
}

} // namespace

JvmBackend* JvmBackend::getInstance()
{
    static JvmBackend instance;
    return &instance;
}

JNIEnv* JvmBackend::getEnv()
{
    if (!javaVM)
        return nullptr;
    JNIEnv* env = nullptr;
    jint status = javaVM->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_4);
    if (status == JNI_OK)
        return env;
    if (status != JNI_EDETACHED || javaVM->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr) != JNI_OK) {
        log("JavaCall: cannot get a Java environment for this thread (status %d)", static_cast<int>(status));
        return nullptr;
    }
    // Reached only when this call attached the thread; from here the thread_local destructor
    // detaches it at thread end.
    attachedThread.vm = javaVM;
    return env;
}

bool JvmBackend::callStatic(const JavaMethod& method, const JavaSignature& signature,
    const std::vector<JavaValue>& arguments, JavaValue& result)
{
    JNIEnv* env = getEnv();
    if (!env) {
        log("JavaCall: no Java VM for %s.%s", method.classPath, method.name);
        return false;
    }
    // Class, method arguments and result strings are local references: one frame frees
    // them all, whatever path the call leaves by.
    if (env->PushLocalFrame(static_cast<jint>(arguments.size()) + 8) != JNI_OK) {
        // A failed push leaves an OutOfMemoryError pending and no frame open, so this path clears
        // and does not pop.
        clearPendingException(env, false);
        log("JavaCall: out of local references for %s.%s", method.classPath, method.name);
        return false;
    }
    bool called = lookUpAndInvoke(env, method, signature, arguments, result);
    // The result already holds C++ copies, so no local reference has to be carried to the outer
    // frame.
    env->PopLocalFrame(nullptr);
    return called;
}

} // namespace engine
