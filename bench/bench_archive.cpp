// A whole save: the player's records through the coder, JSON, RC4, Base64, the property
// list and an atomic file write, then read back and decoded. CPU time is the figure.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Dictionary.h"
#include "engine/base/RefPtr.h"
#include "engine/base/String.h"
#include "formats/QVCoder.h"
#include "formats/QVCoding.h"
#include "formats/QVKeyedArchiver.h"

namespace {

// Record shapes of the save file: numbers, times, flags and a few texts.
class BenchRecord : public quenvale::QVCoding {
public:
    // The new record is handed to the autorelease pool, so whoever needs it after the next drain
    // must hold a reference. Without children the pointer stays null.
    static BenchRecord* create(int seed, int fields, engine::Dictionary* children = nullptr)
    {
        auto* record = new BenchRecord();
        record->seed = seed;
        record->fields = fields;
        record->children.reset(children);
        record->autorelease();
        return record;
    }
    // The field's index picks its type in a cycle of four: a record with 9 fields writes integers
    // at 0, 4 and 8, doubles at 1 and 5, flags at 2 and 6, and texts at 3 and 7. Values depend
    // only on seed and index, so each pass archives the same content.
    void encodeWithCoder(quenvale::QVCoder* coder) override
    {
        for (int i = 0; i < fields; ++i) {
            std::string key = "Field" + std::to_string(i);
            switch (i % 4) {
            case 0: coder->encodeIntForKey(seed * 31 + i, key); break;
            case 1: coder->encodeDoubleForKey(1700000000.25 + seed + i, key); break;
            case 2: coder->encodeBoolForKey((seed + i) % 2 == 0, key); break;
            default: coder->encodeStringForKey("com.quenvale.jubilora.item" + std::to_string(i), key); break;
            }
        }
        // Written for each record, also for those whose children are null.
        coder->encodeDictionaryForKey(children.get(), "purchasedProducts");
    }
    // Takes nothing from the coder. The benchmark checks only that a dictionary came back, not the
    // values in it.
    void initWithCoder(quenvale::QVCoder*) override {}

    int seed = 0;
    int fields = 0;
    engine::RefPtr<engine::Dictionary> children;
};

// The field counts 9, 6 and 18 equal those of appInfo, appSetting and gameUser in
// benchdocs::saveDocument(). The iapInfo record has no fields of its own and carries the nine
// products as children.
engine::Dictionary* saveDictionary()
{
    engine::Dictionary* products = engine::Dictionary::create();
    for (int i = 0; i < 9; ++i)
        products->setObject(BenchRecord::create(i, 8), std::to_string(1000000400000000LL + i));
    engine::Dictionary* save = engine::Dictionary::create();
    save->setObject(BenchRecord::create(1, 9), "appInfo");
    save->setObject(BenchRecord::create(2, 6), "appSetting");
    save->setObject(BenchRecord::create(3, 18), "gameUser");
    save->setObject(BenchRecord::create(4, 0, products), "iapInfo");
    return save;
}

void ArchiveWriteAndRead(benchmark::State& state)
{
    std::string folder = (std::filesystem::temp_directory_path() / "jubilora-bench-XXXXXX").string();
    // mkdtemp overwrites the X's in place, so it needs the string's own writable buffer, and the
    // file path can be put together only afterwards.
    if (!::mkdtemp(&folder[0])) {
        state.SkipWithError("no temporary folder");
        return;
    }
    engine::RefPtr<engine::String> path(engine::String::create(folder + "/userdata.bin"));
    engine::RefPtr<engine::String> key(engine::String::create("QuenvaleJubiloraSav"));
    // Held by RefPtr, as are path and key, because the drain in the loop would otherwise release
    // objects that the next pass still needs.
    engine::RefPtr<engine::Dictionary> save(saveDictionary());
    for (auto _ : state) {
        bool written = quenvale::QVKeyedArchiver::archiveDictionarytoFile(save.get(), key.get(), path.get());
        engine::Dictionary* read = quenvale::QVKeyedArchiver::unarchiveFromFile(key.get(), path.get());
        if (!written || !read) {
            // SkipWithError does not leave a range-based loop by itself, hence the break; the
            // folder is still removed below.
            state.SkipWithError("the archive did not round-trip");
            break;
        }
        // Frees what the pass left in the pool, so memory does not grow with the iteration count.
        // It must follow the last use of read.
        engine::AutoreleasePool::getInstance()->drain();
    }
    std::filesystem::remove_all(folder);
}

} // namespace

// Wall time includes the fsync that makes the save durable; CPU time is our own work.
BENCHMARK(ArchiveWriteAndRead)->Name("Archive/save/writeAndRead")->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
