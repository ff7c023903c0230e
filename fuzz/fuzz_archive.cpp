// The archive reader on any file content: the property list, its entry, Base64, RC4,
// JSON and the decoding of records must refuse or read it without harm.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "FuzzSupport.h"
#include "engine/base/Dictionary.h"
#include "engine/base/RefPtr.h"
#include "engine/base/String.h"
#include "formats/QVKeyedArchiver.h"

namespace {
std::string archivePath;
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    silenceEngineLog();
    archivePath = makeFuzzFolder() + "userdata.bin";
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    DrainAfterInput drain;
    FILE* file = std::fopen(archivePath.c_str(), "wb");
    if (!file)
        std::abort();
    std::fwrite(data, 1, size, file);
    std::fclose(file);
    engine::String* key = engine::String::create("QuenvaleFuzzKey");
    engine::Dictionary* read =
        quenvale::QVKeyedArchiver::unarchiveFromFile(key, engine::String::create(archivePath));
    // What was read must store again under the same key.
    if (read) {
        std::string again = archivePath + ".again";
        FUZZ_CHECK(quenvale::QVKeyedArchiver::archiveDictionarytoFile(read, key, engine::String::create(again)));
        FUZZ_CHECK(quenvale::QVKeyedArchiver::unarchiveFromFile(key, engine::String::create(again)) != nullptr);
    }
    return 0;
}
