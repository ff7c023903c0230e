// The native methods of the app's Java class com.quenvale.Jubilora.QVJniHelper. Each one
// converts its arguments and hands over to QVJniHelperNative, where the behaviour lives.
#include <jni.h>

#include <string>

#include "engine/jni/jvm/JniText.h"
#include "jni/JniGuard.h"
#include "platform/QVJniHelperNative.h"

using quenvale::jniGuarded;
using quenvale::QVJniHelperNative;

namespace {

// Both outcomes pass through the same conversion: a getter that throws leaves the fallback, an
// empty std::string, to be converted. Java therefore cannot tell a failed getter from one that
// answered with an empty text; only the log line under name shows the difference.
jstring answerText(JNIEnv* env, const char* name, std::string (*getter)())
{
    return engine::toJavaString(env, jniGuarded<std::string>(name, std::string(), getter));
}

// False doubles as the failure answer, so a switch whose getter throws is reported to Java as off.
// The conditional maps the C++ bool onto the two values JNI defines for jboolean.
jboolean answerBool(const char* name, bool (*getter)())
{
    return jniGuarded<bool>(name, false, getter) ? JNI_TRUE : JNI_FALSE;
}

// Takes a plain function pointer, so only a static or free function without parameters fits; one
// that needs arguments goes through runWithInt or a lambda of its own. The guard checks no thread,
// unlike onGLThread in the EngineNative exports: operation runs on the thread Java called from,
// and Java waits until it returns.
void run(const char* name, void (*operation)())
{
    jniGuarded(name, operation);
}

void runWithInt(const char* name, void (*operation)(int), jint value)
{
    // Capturing by reference holds here because the guard calls the body before it returns; a body
    // kept for later would outlive operation and value.
    jniGuarded(name, [&] { operation(static_cast<int>(value)); });
}

} // namespace

extern "C" {

// The JVM finds each of these functions by its symbol, built from the Java package, class and
// method name, so renaming one side alone makes the Java call fail to link. The jclass parameter
// means the Java methods are static. The quoted name passed to the guard is free text for the log
// and binds nothing.
JNIEXPORT jint JNICALL Java_com_quenvale_Jubilora_QVJniHelper_getCurrentLanguage(JNIEnv*, jclass)
{
    // A throw answers 1 here, while getInterstitialPriority falls back to 0. Naming jint as the
    // result makes the getter's answer convert implicitly on return; a scoped enum would need a
    // cast.
    return jniGuarded<jint>("getCurrentLanguage", 1, [] { return QVJniHelperNative::getCurrentLanguage(); });
}

JNIEXPORT jstring JNICALL Java_com_quenvale_Jubilora_QVJniHelper_getDefaultAdmobBannerID(JNIEnv* env, jclass)
{
    return answerText(env, "getDefaultAdmobBannerID", QVJniHelperNative::getDefaultAdmobBannerID);
}

JNIEXPORT jstring JNICALL Java_com_quenvale_Jubilora_QVJniHelper_getDefaultAdmobInterstitialID(JNIEnv* env, jclass)
{
    return answerText(env, "getDefaultAdmobInterstitialID", QVJniHelperNative::getDefaultAdmobInterstitialID);
}

JNIEXPORT jstring JNICALL Java_com_quenvale_Jubilora_QVJniHelper_getYouMiAppID(JNIEnv* env, jclass)
{
    return answerText(env, "getYouMiAppID", QVJniHelperNative::getYouMiAppID);
}

// Takes the same path as the ID above. If the getter throws, the guard logs the export's name and
// the exception's text, not any answer.
JNIEXPORT jstring JNICALL Java_com_quenvale_Jubilora_QVJniHelper_getYouMiAppSecret(JNIEnv* env, jclass)
{
    return answerText(env, "getYouMiAppSecret", QVJniHelperNative::getYouMiAppSecret);
}

JNIEXPORT jstring JNICALL Java_com_quenvale_Jubilora_QVJniHelper_getTapjoyAppID(JNIEnv* env, jclass)
{
    return answerText(env, "getTapjoyAppID", QVJniHelperNative::getTapjoyAppID);
}

JNIEXPORT jstring JNICALL Java_com_quenvale_Jubilora_QVJniHelper_getTapjoyAppSecret(JNIEnv* env, jclass)
{
    return answerText(env, "getTapjoyAppSecret", QVJniHelperNative::getTapjoyAppSecret);
}

JNIEXPORT jstring JNICALL Java_com_quenvale_Jubilora_QVJniHelper_getLiMeiWallUnitID(JNIEnv* env, jclass)
{
    return answerText(env, "getLiMeiWallUnitID", QVJniHelperNative::getLiMeiWallUnitID);
}

JNIEXPORT jstring JNICALL Java_com_quenvale_Jubilora_QVJniHelper_getWapsAppID(JNIEnv* env, jclass)
{
    return answerText(env, "getWapsAppID", QVJniHelperNative::getWapsAppID);
}

JNIEXPORT jstring JNICALL Java_com_quenvale_Jubilora_QVJniHelper_getChartboostAppID(JNIEnv* env, jclass)
{
    return answerText(env, "getChartboostAppID", QVJniHelperNative::getChartboostAppID);
}

JNIEXPORT jstring JNICALL Java_com_quenvale_Jubilora_QVJniHelper_getChartboostAppSecret(JNIEnv* env, jclass)
{
    return answerText(env, "getChartboostAppSecret", QVJniHelperNative::getChartboostAppSecret);
}

JNIEXPORT jstring JNICALL Java_com_quenvale_Jubilora_QVJniHelper_getVungleAppID(JNIEnv* env, jclass)
{
    return answerText(env, "getVungleAppID", QVJniHelperNative::getVungleAppID);
}

JNIEXPORT jstring JNICALL Java_com_quenvale_Jubilora_QVJniHelper_getAdColonyAppID(JNIEnv* env, jclass)
{
    return answerText(env, "getAdColonyAppID", QVJniHelperNative::getAdColonyAppID);
}

JNIEXPORT jstring JNICALL Java_com_quenvale_Jubilora_QVJniHelper_getAdColonyZoneID(JNIEnv* env, jclass)
{
    return answerText(env, "getAdColonyZoneID", QVJniHelperNative::getAdColonyZoneID);
}

// A getter that throws makes Java see Chartboost as disabled; the Vungle and AdColony switches
// below behave alike.
JNIEXPORT jboolean JNICALL Java_com_quenvale_Jubilora_QVJniHelper_isChartboostEnable(JNIEnv*, jclass)
{
    return answerBool("isChartboostEnable", QVJniHelperNative::isChartboostEnable);
}

JNIEXPORT jboolean JNICALL Java_com_quenvale_Jubilora_QVJniHelper_isVungleEnable(JNIEnv*, jclass)
{
    return answerBool("isVungleEnable", QVJniHelperNative::isVungleEnable);
}

JNIEXPORT jboolean JNICALL Java_com_quenvale_Jubilora_QVJniHelper_isAdColonyEnable(JNIEnv*, jclass)
{
    return answerBool("isAdColonyEnable", QVJniHelperNative::isAdColonyEnable);
}

JNIEXPORT jboolean JNICALL Java_com_quenvale_Jubilora_QVJniHelper_isIAPUseSystemUI(JNIEnv*, jclass)
{
    return answerBool("isIAPUseSystemUI", QVJniHelperNative::isIAPUseSystemUI);
}

// The fallback 0 looks to Java exactly like a real priority of 0, so giving 0 a special meaning on
// the Java side would also catch failed calls.
JNIEXPORT jint JNICALL Java_com_quenvale_Jubilora_QVJniHelper_getInterstitialPriority(JNIEnv*, jclass)
{
    return jniGuarded<jint>("getInterstitialPriority", 0, [] { return QVJniHelperNative::getInterstitialPriority(); });
}

// Two floats fit neither run nor runWithInt, hence the lambda. Both have the same type, so the
// compiler would not notice a swap: y comes first, then height.
JNIEXPORT void JNICALL Java_com_quenvale_Jubilora_QVJniHelper_setBannerAdHeightInternal(JNIEnv*, jclass, jfloat y, jfloat height)
{
    jniGuarded("setBannerAdHeightInternal", [&] { QVJniHelperNative::setBannerAdHeightInternal(y, height); });
}

JNIEXPORT void JNICALL Java_com_quenvale_Jubilora_QVJniHelper_postWillShowBannerAdNotification(JNIEnv*, jclass)
{
    run("postWillShowBannerAdNotification", QVJniHelperNative::postWillShowBannerAdNotification);
}

JNIEXPORT void JNICALL Java_com_quenvale_Jubilora_QVJniHelper_postWillDismissBannerAdNotification(JNIEnv*, jclass)
{
    run("postWillDismissBannerAdNotification", QVJniHelperNative::postWillDismissBannerAdNotification);
}

JNIEXPORT void JNICALL Java_com_quenvale_Jubilora_QVJniHelper_didShowTapjoyPointWall(JNIEnv*, jclass)
{
    run("didShowTapjoyPointWall", QVJniHelperNative::didShowTapjoyPointWall);
}

JNIEXPORT void JNICALL Java_com_quenvale_Jubilora_QVJniHelper_didShowTapjoyVideoAd(JNIEnv*, jclass)
{
    run("didShowTapjoyVideoAd", QVJniHelperNative::didShowTapjoyVideoAd);
}

JNIEXPORT void JNICALL Java_com_quenvale_Jubilora_QVJniHelper_didShowLiMeiPointWall(JNIEnv*, jclass)
{
    run("didShowLiMeiPointWall", QVJniHelperNative::didShowLiMeiPointWall);
}

JNIEXPORT void JNICALL Java_com_quenvale_Jubilora_QVJniHelper_didPressRateButton(JNIEnv*, jclass)
{
    run("didPressRateButton", QVJniHelperNative::didPressRateButton);
}

JNIEXPORT void JNICALL Java_com_quenvale_Jubilora_QVJniHelper_didPressRateLaterButton(JNIEnv*, jclass)
{
    run("didPressRateLaterButton", QVJniHelperNative::didPressRateLaterButton);
}

JNIEXPORT void JNICALL Java_com_quenvale_Jubilora_QVJniHelper_didSaveImageToAlbum(JNIEnv*, jclass)
{
    run("didSaveImageToAlbum", QVJniHelperNative::didSaveImageToAlbum);
}

// The platform number goes through unchanged, with no range check in this layer. No state is kept
// between the four video callbacks either: they are not put in order, and a repeated one calls its
// handler again.
JNIEXPORT void JNICALL Java_com_quenvale_Jubilora_QVJniHelper_videoAdsDidCache(JNIEnv*, jclass, jint platform)
{
    runWithInt("videoAdsDidCache", QVJniHelperNative::videoAdsDidCache, platform);
}

JNIEXPORT void JNICALL Java_com_quenvale_Jubilora_QVJniHelper_videoAdsDidShow(JNIEnv*, jclass, jint platform)
{
    runWithInt("videoAdsDidShow", QVJniHelperNative::videoAdsDidShow, platform);
}

JNIEXPORT void JNICALL Java_com_quenvale_Jubilora_QVJniHelper_videoAdsDidDismiss(JNIEnv*, jclass, jint platform)
{
    runWithInt("videoAdsDidDismiss", QVJniHelperNative::videoAdsDidDismiss, platform);
}

JNIEXPORT void JNICALL Java_com_quenvale_Jubilora_QVJniHelper_videoAdsCompleted(JNIEnv*, jclass, jint platform)
{
    runWithInt("videoAdsCompleted", QVJniHelperNative::videoAdsCompleted, platform);
}

// The points of the four walls arrive as Java sends them, zero and negative values included, and
// each call reaches its handler once. Nothing here adds them up or recognises a repeat.
JNIEXPORT void JNICALL Java_com_quenvale_Jubilora_QVJniHelper_didGetYouMiWallPoints(JNIEnv*, jclass, jint points)
{
    runWithInt("didGetYouMiWallPoints", QVJniHelperNative::didGetYouMiWallPoints, points);
}

JNIEXPORT void JNICALL Java_com_quenvale_Jubilora_QVJniHelper_didGetWapsWallPoints(JNIEnv*, jclass, jint points)
{
    runWithInt("didGetWapsWallPoints", QVJniHelperNative::didGetWapsWallPoints, points);
}

JNIEXPORT void JNICALL Java_com_quenvale_Jubilora_QVJniHelper_didGetLiMeiPoints(JNIEnv*, jclass, jint points)
{
    runWithInt("didGetLiMeiPoints", QVJniHelperNative::didGetLiMeiPoints, points);
}

JNIEXPORT void JNICALL Java_com_quenvale_Jubilora_QVJniHelper_didGetTapjoyPoints(JNIEnv*, jclass, jint points)
{
    runWithInt("didGetTapjoyPoints", QVJniHelperNative::didGetTapjoyPoints, points);
}

JNIEXPORT jboolean JNICALL Java_com_quenvale_Jubilora_QVJniHelper_isConsumableProduct(JNIEnv* env, jclass, jstring productId)
{
    // Converted up front, so the guarded body works on a C++ string and needs no env.
    std::string id = engine::toStdString(env, productId);
    return jniGuarded<bool>("isConsumableProduct", false, [&] { return QVJniHelperNative::isConsumableProduct(id); })
        ? JNI_TRUE
        : JNI_FALSE;
}

// The two arrays become two separate lists. Their lengths are not compared here, and matching a
// price to its product is left to the callee.
JNIEXPORT void JNICALL Java_com_quenvale_Jubilora_QVJniHelper_didUpdateAllLocalizedPrice(JNIEnv* env, jclass, jobjectArray productIds,
    jobjectArray prices)
{
    std::vector<std::string> ids = engine::toStdStrings(env, productIds);
    std::vector<std::string> texts = engine::toStdStrings(env, prices);
    jniGuarded("didUpdateAllLocalizedPrice", [&] { QVJniHelperNative::didUpdateAllLocalizedPrice(ids, texts); });
}

// Carries only a message and no product IDs, so the handler learns that the price update failed
// but not for which products.
JNIEXPORT void JNICALL Java_com_quenvale_Jubilora_QVJniHelper_updateAllLocalizedPriceFailed(JNIEnv* env, jclass, jstring message)
{
    std::string text = engine::toStdString(env, message);
    jniGuarded("updateAllLocalizedPriceFailed", [&] { QVJniHelperNative::updateAllLocalizedPriceFailed(text); });
}

// With no return value, Java gets the same answer whether the purchase was handled or the handler
// threw and the guard logged it.
JNIEXPORT void JNICALL Java_com_quenvale_Jubilora_QVJniHelper_didPurchaseProduct(JNIEnv* env, jclass, jstring productId, jstring transactionId)
{
    std::string id = engine::toStdString(env, productId);
    std::string transaction = engine::toStdString(env, transactionId);
    // Both are strings, so swapped arguments would still compile: the product comes first, then
    // the transaction.
    jniGuarded("didPurchaseProduct", [&] { QVJniHelperNative::didPurchaseProduct(id, transaction); });
}

// The code is passed on uninterpreted beside the message, so telling one kind of failure from
// another is up to the handler.
JNIEXPORT void JNICALL Java_com_quenvale_Jubilora_QVJniHelper_purchaseProductFailed(JNIEnv* env, jclass, jstring productId, jstring message, jint code)
{
    std::string id = engine::toStdString(env, productId);
    std::string text = engine::toStdString(env, message);
    jniGuarded("purchaseProductFailed", [&] { QVJniHelperNative::purchaseProductFailed(id, text, code); });
}

} // extern "C"
