// The JSON parser on any bytes; whatever it accepts must write back to text that parses
// to a tree that writes the same text again.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "engine/base/String.h"
#include "formats/QVJSON.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    silenceEngineLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    DrainAfterInput drain;
    std::string text(reinterpret_cast<const char*>(data), size);
    quenvale::QVJSON* json = quenvale::QVJSON::create();
    engine::Ref* tree = json->objectWithString(text);
    if (!tree) {
        FUZZ_CHECK(json->errorTrace() != nullptr);
        return 0;
    }
    engine::String* written = json->stringWithObject(tree);
    FUZZ_CHECK(written != nullptr);
    engine::Ref* again = json->objectWithString(written->getString());
    FUZZ_CHECK(again != nullptr);
    engine::String* rewritten = json->stringWithObject(again);
    FUZZ_CHECK(rewritten != nullptr && rewritten->getString() == written->getString());
    return 0;
}
