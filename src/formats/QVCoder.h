// QVCoder: a key/value view over one dictionary, into which records write their fields
// and from which they read them back; it also turns whole object trees into plain trees
// that the JSON writer can print (and back).
//
// A plain tree holds only dictionaries with text keys, arrays, strings, QVNumber and
// QVNull. A record inside one is an object marker: a dictionary of "CodingClass" (the
// text "QVCoder") and "CodingValue" (the record's fields). Decoding turns every marker
// into a QVCoder; the record's owner knows which class to build from it.
#pragma once

#include <cstdint>
#include <string>

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"

namespace engine {
class Array;
class Dictionary;
class String;
} // namespace engine

namespace quenvale {

class QVCoding;

class QVCoder : public engine::Ref {
public:
    /// Autoreleased, over a new empty dictionary.
    static QVCoder* create();
    /// Autoreleased, over dictionary (kept); null gives a new empty one.
    static QVCoder* create(engine::Dictionary* dictionary);

    engine::Dictionary* getEncodeDic() const { return dictionary.get(); }

    // Writers replace any entry of the key; a null object stores nothing.
    void encodeFloatForKey(float value, const std::string& key);
    void encodeDoubleForKey(double value, const std::string& key);
    void encodeIntForKey(int32_t value, const std::string& key);
    void encodeInt64ForKey(long long value, const std::string& key);
    void encodeBoolForKey(bool value, const std::string& key);
    void encodeStringForKey(engine::String* value, const std::string& key);
    void encodeStringForKey(const std::string& value, const std::string& key);
    void encodeObjectForKey(QVCoding* object, const std::string& key);
    void encodeArrayForKey(engine::Array* array, const std::string& key);
    void encodeDictionaryForKey(engine::Dictionary* dictionary, const std::string& key);
    static void encodeArrayForKeyTo(engine::Array* array, const std::string& key,
                                    engine::Dictionary* target);
    static void encodeDictionaryForKeyTo(engine::Dictionary* dictionary, const std::string& key,
                                         engine::Dictionary* target);
    static void encodeArrayToArray(engine::Array* array, engine::Array* target);
    static void encodeDictionaryToArray(engine::Dictionary* dictionary, engine::Array* target);

    // Readers give the fall-back when the key is absent or holds another kind of value;
    // a string is never read as a number.
    float decodeFloatForKey(const std::string& key, float fallback = 0.0f) const;
    double decodeDoubleForKey(const std::string& key, double fallback = 0.0) const;
    int32_t decodeIntForKey(const std::string& key, int32_t fallback = 0) const;
    long long decodeInt64ForKey(const std::string& key, long long fallback = 0) const;
    bool decodeBoolForKey(const std::string& key, bool fallback = false) const;
    engine::String* decodeStringForKey(const std::string& key,
                                       engine::String* fallback = nullptr) const;
    engine::Dictionary* decodeDictionaryForKey(const std::string& key,
                                               engine::Dictionary* fallback = nullptr) const;
    engine::Array* decodeArrayForKey(const std::string& key,
                                     engine::Array* fallback = nullptr) const;
    /// The nested record's coder, or null.
    QVCoder* decodeObjectForKey(const std::string& key) const;

    /// The object marker of record (autoreleased); null gives null.
    static engine::Dictionary* getObjectDictionary(QVCoding* record);
    /// Plain copies (autoreleased): integer keys become their decimal text, engine
    /// numbers become QVNumber, records become object markers; other values are dropped
    /// with a log line. Null gives null.
    static engine::Dictionary* getEncodeDictionary(const engine::Dictionary* dictionary);
    static engine::Array* getEncodeArray(const engine::Array* array);
    /// Decoded copies (autoreleased): every object marker becomes a QVCoder.
    static engine::Dictionary* getDecodeDictionary(const engine::Dictionary* dictionary);
    static engine::Array* getDecodeArray(const engine::Array* array);
    /// A coder over the decoded copy of dictionary (autoreleased).
    static QVCoder* getDecodeObject(const engine::Dictionary* dictionary);

private:
    QVCoder() = default;

    static engine::Ref* encodeValue(engine::Ref* value);
    static engine::Ref* decodeValue(engine::Ref* value);
    engine::Ref* valueForKey(const std::string& key) const;

    engine::RefPtr<engine::Dictionary> dictionary;
};

} // namespace quenvale
