// QVJsonParser: reads standard JSON text (UTF-8, up to its terminating zero) into
// dictionaries, arrays, strings, QVNumber and QVNull. Only an object or an array is
// accepted at the top; every failure leaves its messages, innermost first, in the trail.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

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
    bool scanStringText(std::string& text);
    bool scanRestOfString(std::string& text);
    bool scanEscape(std::string& text);
    bool scanUnicodeCharacter(std::string& text);
    bool scanHexQuad(unsigned& value);
    bool scanObject(engine::Ref*& value);
    bool scanArray(engine::Ref*& value);
    size_t sizeHint();
    void skipWhitespace();

    // The text is read up to its terminating zero, which stops every scan; the end is
    // only there so that runs of plain bytes can be read a word at a time.
    const unsigned char* cursor = nullptr;
    const unsigned char* end = nullptr;
    // Members of the last object or array closed at each level (see sizeHint()).
    std::vector<size_t> sizeHints;
};

} // namespace quenvale
