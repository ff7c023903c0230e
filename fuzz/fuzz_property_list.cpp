// The engine's XML property-list reader on any text; whatever it reads as a dictionary
// or an array must write back as XML that reads again.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/platform/PropertyList.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    silenceEngineLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    DrainAfterInput drain;
    std::string xml(reinterpret_cast<const char*>(data), size);
    engine::Ref* root = engine::PropertyList::readFromString(xml, "fuzz");
    if (!engine::refCast<engine::Dictionary>(root) && !engine::refCast<engine::Array>(root))
        return 0;
    std::string written = engine::PropertyList::toXml(root);
    if (written.empty())
        return 0;
    FUZZ_CHECK(engine::PropertyList::readFromString(written, "rewritten") != nullptr);
    return 0;
}
