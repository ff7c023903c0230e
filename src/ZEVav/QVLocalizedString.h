// QVLocalizedString: the cache of loaded string tables and the lookup of player-visible
// texts by key. A table file is a property list of key -> {"En": text, "Zh": text}; it is
// loaded in the language current at that moment and keeps it until the cache is released.
#pragma once

#include "engine/base/RefPtr.h"

namespace engine {
class Dictionary;
class String;
}

namespace quenvale {

/// "Text/QVLocalizedText.plist", the table used when no file is named.
extern const char* const kQVLocalizedDefaultPlist;

class QVLocalizedString {
public:
    static QVLocalizedString* sharedInstance();
    /// Empties the singleton's cache when it exists; never creates it.
    static void releaseCache();
    ~QVLocalizedString();

    /// Loads one table into the cache under the name exactly as given (replacing an
    /// earlier one) and returns it; null when the name is null or the file is no dictionary.
    engine::Dictionary* loadLocalziedStringFile(const char* fileName);
    /// The text for key in the default table; an empty autoreleased string when missing.
    engine::String* getLocalizedString(const char* key);
    /// The text for key in the named table (null: the default table); never null. A text
    /// found is the cache's own object: retain it to keep it beyond the frame.
    engine::String* getLocalizedString(const char* key, const char* fileName);
    void releaseCacheData();

private:
    QVLocalizedString();

    engine::RefPtr<engine::Dictionary> cache;
    static QVLocalizedString* instance;
};

} // namespace quenvale
