// QVLanguageHelper: the language the game speaks, fixed from the device language on first
// use unless something set it before.
#pragma once

#include <cstdint>

namespace quenvale {

enum QVLanguageType : int32_t {
    kQVLanguageNone = 0, // not yet determined
    kQVLanguageEnglish = 1,
    kQVLanguageChinese = 2,
};

class QVLanguageHelper {
public:
    /// The stored language; the first call with none stored takes Chinese when the device
    /// language is Chinese and English otherwise.
    static QVLanguageType getCurrentLanguage();
    /// Stores any value, also one outside the enumeration.
    static void setCurrentLanguage(QVLanguageType language);

private:
    static QVLanguageType currentLanguage;
};

} // namespace quenvale
