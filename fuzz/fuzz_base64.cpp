// The Base64 decoder on any text; what it decodes must encode to text that decodes to
// the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "FuzzSupport.h"
#include "formats/QVBase64Encode.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    silenceEngineLog();
    // The decoder reports broken text on stdout and stderr by design, once for nearly every
    // input: hundreds of megabytes in a long run. Its messages go nowhere; the sanitizers
    // write to the descriptor itself and libFuzzer to its own copy of the stream, so both
    // still reach the log.
    static FILE* nowhere = std::fopen("/dev/null", "w");
    if (nowhere) {
        stdout = nowhere;
        stderr = nowhere;
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    DrainAfterInput drain;
    // Exactly sized, so that a write past the promised buffer shows.
    std::string text(reinterpret_cast<const char*>(data), size);
    unsigned char* bytes = nullptr;
    size_t length = 0;
    size_t returned = quenvale::QVBase64Encode::decode(text.c_str(), &bytes, &length);
    std::unique_ptr<unsigned char[]> owned(bytes);
    FUZZ_CHECK(returned == length);
    FUZZ_CHECK(length <= std::strlen(text.c_str()) * 3 / 4);
    if (!bytes)
        return 0;
    std::string encoded;
    quenvale::QVBase64Encode::encodeInto(bytes, length, encoded);
    unsigned char* back = nullptr;
    size_t backLength = quenvale::QVBase64Encode::decode(encoded.c_str(), &back);
    std::unique_ptr<unsigned char[]> ownedBack(back);
    FUZZ_CHECK(back != nullptr && backLength == length);
    FUZZ_CHECK(std::memcmp(back, bytes, length) == 0);
    return 0;
}
