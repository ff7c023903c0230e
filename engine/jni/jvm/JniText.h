// Texts between C++ and JNI, as UTF-16 (see TextEncoding.h). For the JVM backend and the
// exported native functions the Java side calls.
#pragma once

#include <jni.h>

#include <string>
#include <vector>

namespace engine {

/// "" for a null string.
std::string toStdString(JNIEnv* env, jstring text);
/// A new local reference; null only when the VM is out of memory.
jstring toJavaString(JNIEnv* env, const std::string& text);
/// Null elements read as ""; a null array gives an empty list.
std::vector<std::string> toStdStrings(JNIEnv* env, jobjectArray texts);
/// A new local String[]; null only when the VM is out of memory.
jobjectArray toJavaStrings(JNIEnv* env, const std::vector<std::string>& texts);

} // namespace engine
