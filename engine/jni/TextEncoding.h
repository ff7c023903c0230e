// UTF-8 <-> UTF-16 for Java strings. Java's own "modified UTF-8" differs from UTF-8 for
// characters outside the BMP (emoji) and for NUL, and a JVM may abort on bytes it does
// not expect, so texts cross the bridge as UTF-16. Invalid input becomes U+FFFD.
#pragma once

#include <string>

namespace engine {

std::u16string utf8ToUtf16(const std::string& text);
std::string utf16ToUtf8(const std::u16string& text);

} // namespace engine
