// QVJsonWriter: prints a dictionary or an array of strings, QVNumber, QVNull and nested
// containers as JSON text: compact, or with line breaks and two-space indents when
// human-readable. Non-ASCII text is written as raw UTF-8.
#pragma once

#include <string>

#include "formats/QVJsonBase.h"
#include "formats/QVJsonWriterInterface.h"

namespace engine {
class Array;
class Dictionary;
} // namespace engine

namespace quenvale {

class QVNumber;

class QVJsonWriter : public QVJsonBase, public QVJsonWriterInterface {
public:
    /// Autoreleased.
    static QVJsonWriter* create();

    engine::String* stringWithObject(engine::Ref* object) override;

private:
    QVJsonWriter() = default;

    bool appendValue(engine::Ref* value);
    bool appendDictionary(const engine::Dictionary* dictionary);
    bool appendArray(const engine::Array* array);
    void appendString(const std::string& text);
    void appendNumber(const QVNumber* number);
    void appendLineBreak();
    /// Room for extra more bytes at the end of the text; returns where they go.
    char* reserve(size_t extra);
    void put(const char* bytes, size_t count);
    void put(char byte);

    // The text so far is the first `length` bytes of `output`, which is kept between
    // calls so that the next save reuses its capacity.
    std::string output;
    size_t length = 0;
};

} // namespace quenvale
