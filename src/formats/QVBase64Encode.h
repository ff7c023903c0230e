// QVBase64Encode: Base64 with the standard alphabet, "=" padding and no line breaks.
// Decoding skips characters outside the alphabet (line breaks, spaces) and stops at
// the first "=".
#pragma once

#include <cstddef>
#include <string>

namespace engine {
class String;
}

namespace quenvale {

class QVBase64Encode {
public:
    /// The Base64 text of the bytes (autoreleased).
    static engine::String* encode(const unsigned char* bytes, size_t length);
    /// Appends the Base64 text of the bytes to text.
    static void encodeInto(const unsigned char* bytes, size_t length, std::string& text);

    /// Decodes text up to its terminating zero into a new buffer that the caller owns
    /// (release with delete[]); returns the decoded length, also stored in *length when
    /// given. On failure *bytes is null and the length 0.
    static size_t decode(const char* text, unsigned char** bytes, size_t* length = nullptr);
    /// Decodes length characters of text into buffer, which holds at least
    /// length * 3 / 4 + 1 bytes; returns the decoded length, or -1 when a group is cut
    /// short at the padding.
    static long decodeInto(const char* text, size_t length, unsigned char* buffer);

    QVBase64Encode() = delete;
};

} // namespace quenvale
