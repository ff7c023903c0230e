// The native methods of the app's Java class com.quenvale.Jubilora.QVJniShareKitHelper.
#include <jni.h>

#include <string>

#include "config/BuildSettings.h"
#include "engine/jni/jvm/JniText.h"
#include "jni/JniGuard.h"
#include "platform/QVJniShareKitHelper.h"
#include "platform/QVShareKitCallback.h"

using quenvale::jniGuarded;

extern "C" {

// The JVM finds this function by its exported name, which spells package, class and method, so a
// rename on the Java side needs the same change here.
JNIEXPORT jstring JNICALL Java_com_quenvale_Jubilora_QVJniShareKitHelper_getWechatAppID(JNIEnv* env, jclass)
{
    return engine::toJavaString(env, buildsettings::kWechatAppId);
}

JNIEXPORT void JNICALL Java_com_quenvale_Jubilora_QVJniShareKitHelper_didShowShareUI(JNIEnv*, jclass)
{
    jniGuarded("didShowShareUI", quenvale::QVShareKitDidShowShareUI);
}

JNIEXPORT void JNICALL Java_com_quenvale_Jubilora_QVJniShareKitHelper_didShare(JNIEnv*, jclass, jint platform)
{
    // platform is captured by reference, so the lambda has to run before this function returns.
    jniGuarded("didShare", [&] { quenvale::QVShareKitCallback::didShare(platform); });
}

JNIEXPORT void JNICALL Java_com_quenvale_Jubilora_QVJniShareKitHelper_didShareFailed(JNIEnv* env, jclass,
    jint platform, jstring message)
{
    // Converting first gives the lambda plain C++ text, so it needs neither env nor the Java
    // string.
    std::string text = engine::toStdString(env, message);
    jniGuarded("didShareFailed", [&] { quenvale::QVShareKitCallback::didShareFailed(platform, text); });
}

} // extern "C"
