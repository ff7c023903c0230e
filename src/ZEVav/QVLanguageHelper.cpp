/*
 * Keeps one static language for the whole game, which the first read fills from the device
 * language code unless a value was set earlier.
 */
#include "ZEVav/QVLanguageHelper.h"

#include "engine/platform/Device.h"

namespace quenvale {

QVLanguageType QVLanguageHelper::currentLanguage = kQVLanguageNone;

QVLanguageType QVLanguageHelper::getCurrentLanguage()
{
    if (currentLanguage == kQVLanguageNone) {
        bool chinese = engine::Device::getInstance()->getLanguageCode() == "zh";
        currentLanguage = chinese ? kQVLanguageChinese : kQVLanguageEnglish;
    }
    return currentLanguage;
}

void QVLanguageHelper::setCurrentLanguage(QVLanguageType language)
{
    // Storing kQVLanguageNone makes the next read ask the device again.
    currentLanguage = language;
}

} // namespace quenvale
