/*
 * Texts cross the boundary through a std::u16string buffer: JNI copies UTF-16 units in or out, and
 * TextEncoding converts them from or to the engine's std::string. The array functions loop over
 * the single-string ones and release each element's local reference as they go.
 */
#include "engine/jni/jvm/JniText.h"

#include "engine/jni/TextEncoding.h"

namespace engine {

std::string toStdString(JNIEnv* env, jstring text)
{
    if (!env || !text)
        return {};
    // Counts UTF-16 units, not characters: "a" plus one emoji outside the basic plane gives 3, the
    // size the buffer needs.
    jsize length = env->GetStringLength(text);
    std::u16string units(static_cast<size_t>(length), u'\0');
    if (length > 0)
        env->GetStringRegion(text, 0, length, reinterpret_cast<jchar*>(units.data()));
    return utf16ToUtf8(units);
}

jstring toJavaString(JNIEnv* env, const std::string& text)
{
    std::u16string units = utf8ToUtf16(text);
    return env->NewString(reinterpret_cast<const jchar*>(units.data()), static_cast<jsize>(units.size()));
}

std::vector<std::string> toStdStrings(JNIEnv* env, jobjectArray texts)
{
    std::vector<std::string> out;
    if (!env || !texts)
        return out;
    jsize count = env->GetArrayLength(texts);
    out.reserve(static_cast<size_t>(count));
    for (jsize i = 0; i < count; ++i) {
        auto element = static_cast<jstring>(env->GetObjectArrayElement(texts, i));
        out.push_back(toStdString(env, element));
        // Released per element, so a long array holds one element reference at a time instead of
        // filling the local reference table.
        if (element)
            env->DeleteLocalRef(element);
    }
    return out;
}

jobjectArray toJavaStrings(JNIEnv* env, const std::vector<std::string>& texts)
{
    jclass stringClass = env->FindClass("java/lang/String");
    if (!stringClass)
        return nullptr;
    jobjectArray array = env->NewObjectArray(static_cast<jsize>(texts.size()), stringClass, nullptr);
    env->DeleteLocalRef(stringClass);
    if (!array)
        return nullptr;
    for (size_t i = 0; i < texts.size(); ++i) {
        jstring element = toJavaString(env, texts[i]);
        if (!element)
            return nullptr;
        env->SetObjectArrayElement(array, static_cast<jsize>(i), element);
        env->DeleteLocalRef(element);
    }
    return array;
}

} // namespace engine
