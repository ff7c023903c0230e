// QVJsonParser: reads standard JSON text (UTF-8, up to its terminating zero) into
// dictionaries, arrays, strings, QVNumber and QVNull. Only an object or an array is
// accepted at the top; every failure leaves its messages, innermost first, in the trail.
#pragma once

#include <cstddef>
#include <deque>
#include <string>

#include "formats/QVJsonBase.h"
#include "formats/QVJsonParserInterface.h"

namespace quenvale {

class QVJsonParser : public QVJsonBase, public QVJsonParserInterface {
public:
    /// Autoreleased.
    static QVJsonParser* create();

    engine::Ref* objectWithString(const engine::String* text) override;
    engine::Ref* objectWithString(const std::string& text);

private:
    QVJsonParser() = default;

    engine::Ref* parse(const char* text, size_t length);
    bool scanValue(engine::Ref*& value);
    bool scanLiteral(const char* rest, const char* message);
    bool scanNumber(engine::Ref*& value);
    bool scanString(engine::Ref*& value);
    bool scanRestOfString(std::string& text);
    bool scanEscape(std::string& text);
    bool scanUnicodeCharacter(std::string& text);
    bool scanHexQuad(unsigned& value);
    bool scanObject(engine::Ref*& value);
    bool scanArray(engine::Ref*& value);
    std::string& keyBuffer();
    void skipWhitespace();

    // The text is read up to its terminating zero, which stops every scan; the end is
    // only there so that runs of plain bytes can be read a word at a time.
    const unsigned char* cursor = nullptr;
    const unsigned char* end = nullptr;
    std::string stringBuffer;
    // A deque, so that a level's buffer stays where it is while deeper ones are added.
    std::deque<std::string> keyBuffers;
};

} // namespace quenvale
