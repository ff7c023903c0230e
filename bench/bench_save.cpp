// The cost of the save points (every coin change saves), apart for the two threads that
// share it: what the frame that saves pays (the records encoded as JSON and handed to the
// background writer), and the durable write that follows off the main thread (cipher,
// property list, temporary file, data sync, renames, folder sync). The profile carries a
// purchase history of the given length, since that is the part of the file that grows.
// BM_SaveSynchronous is the whole file written the old way, on the calling thread, for
// comparison; BM_Load is the launch's read. BM_PurchaseFrame is the frame of a purchase on
// top of a history of purchases as the game records them, paced like the game: each
// purchase comes after the writer has finished the last save, as a round's seconds let it.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include <unistd.h>

#include "config/BuildSettings.h"
#include "config/IAPConfig.h"
#include "config/IAPProductCfg.h"
#include "data/AppInfo.h"
#include "data/AppSetting.h"
#include "data/DataSource.h"
#include "data/GameUser.h"
#include "data/IAPInfo.h"
#include "data/IAPProduct.h"
#include "data/IAPPurchasedInfo.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Log.h"
#include "engine/base/String.h"
#include "engine/platform/BackgroundFileWriter.h"
#include "engine/platform/FileUtils.h"
#include "formats/QVKeyedArchiver.h"
#include "store/IAPCallback.h"

namespace {

class SaveFolder {
public:
    SaveFolder()
    {
        path = std::filesystem::temp_directory_path() / ("jubilora-bench-save-" + std::to_string(::getpid()));
        std::filesystem::create_directories(path);
        engine::FileUtils::getInstance()->setWritablePath(path.string());
        engine::setLogHandler([](const std::string&) {}); // no platform here: its misses are expected
    }
    ~SaveFolder()
    {
        DataSource::purgeDataSource();
        std::filesystem::remove_all(path);
    }

private:
    std::filesystem::path path;
};

void fillProfile(int purchases)
{
    DataSource::purgeDataSource();
    std::filesystem::remove(DataSource::savePath());
    DataSource* data = DataSource::sharedDataSource();
    data->getGameUser()->setCoinsCount(123456);
    for (int i = 0; i < purchases; ++i) {
        IAPProduct* product = IAPProduct::create();
        IAPPurchasedInfo* info = IAPPurchasedInfo::create();
        info->setTransactionId(engine::String::createWithFormat("GPA.3312-5512-0042-%05d", i));
        product->setPurchasedInfo(info);
        data->getIAPInfo()->addPurchasedProduct(product);
    }
    data->saveAndWait(); // the history's encoding is made once, as after a purchase
    engine::AutoreleasePool::getInstance()->drain();
}

void nextRound(benchmark::State& state)
{
    DataSource::sharedDataSource()->getGameUser()->setCoinsCount(static_cast<int32_t>(state.iterations()));
}

void reportFile(benchmark::State& state)
{
    DataSource::sharedDataSource()->waitUntilSaved();
    state.counters["file bytes"] = static_cast<double>(std::filesystem::file_size(DataSource::savePath()));
}

// What the frame that settles a round pays. The writer keeps writing meanwhile, merging
// the saves that queue up behind it, as it does in play.
void BM_SaveMainThread(benchmark::State& state)
{
    SaveFolder folder;
    fillProfile(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        nextRound(state);
        benchmark::DoNotOptimize(DataSource::sharedDataSource()->save());
        engine::AutoreleasePool::getInstance()->drain();
    }
    reportFile(state);
}
BENCHMARK(BM_SaveMainThread)->Arg(0)->Arg(10)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The durable write alone: from a save handed over to its bytes on the disk.
void BM_SaveDurableWrite(benchmark::State& state)
{
    SaveFolder folder;
    fillProfile(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        nextRound(state);
        DataSource::sharedDataSource()->save();
        engine::AutoreleasePool::getInstance()->drain();
        state.ResumeTiming();
        benchmark::DoNotOptimize(DataSource::sharedDataSource()->waitUntilSaved());
    }
    reportFile(state);
}
BENCHMARK(BM_SaveDurableWrite)->Arg(0)->Arg(10)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The whole file encoded, enciphered and written on the calling thread, history and all.
void BM_SaveSynchronous(benchmark::State& state)
{
    SaveFolder folder;
    fillProfile(static_cast<int>(state.range(0)));
    DataSource* data = DataSource::sharedDataSource();
    engine::String* key = engine::String::create(buildsettings::kSaveKey);
    engine::String* path = engine::String::create(DataSource::savePath());
    key->retain();
    path->retain();
    for (auto _ : state) {
        nextRound(state);
        engine::Dictionary* records = engine::Dictionary::create();
        records->setObject(data->getAppInfo(), "appInfo");
        records->setObject(data->getAppSetting(), "appSetting");
        records->setObject(data->getGameUser(), "gameUser");
        records->setObject(data->getIAPInfo(), "iapInfo");
        benchmark::DoNotOptimize(quenvale::QVKeyedArchiver::archiveDictionarytoFile(records, key, path));
        engine::AutoreleasePool::getInstance()->drain();
    }
    key->release();
    path->release();
    reportFile(state);
}
BENCHMARK(BM_SaveSynchronous)->Arg(0)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_Load(benchmark::State& state)
{
    SaveFolder folder;
    fillProfile(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        DataSource::purgeDataSource();
        benchmark::DoNotOptimize(DataSource::sharedDataSource()->getGameUser()->getCoinsCount());
        engine::AutoreleasePool::getInstance()->drain();
    }
}
BENCHMARK(BM_Load)->Arg(0)->Arg(10)->Arg(100)->Arg(1000)->Arg(10000)->Arg(30000)->Unit(benchmark::kMicrosecond);

// A purchase as the store reports it: a pack of the catalogue, a Google Play order id.
IAPProduct* realPurchase(long number)
{
    static IAPProductCfg* pack = [] {
        IAPProductCfg* cfg = IAPConfig::sharedIAPConfig()->createProductCfg(
            "com.quenvale.jubilora.hd.coins1", "buy_coins_1", 1000, 0.99f, 1000, false);
        cfg->retain();
        return cfg;
    }();
    IAPProduct* product = IAPProduct::create(pack);
    IAPPurchasedInfo* info = IAPPurchasedInfo::create();
    info->setTransactionId(engine::String::createWithFormat("GPA.3391-4815-1623-%05ld", number));
    product->setPurchasedInfo(info);
    return product;
}

// The frame that credits a purchase: the record kept, the coins credited and announced,
// the save handed to the writer. The store's transaction is finished later, from the
// writer's completion, outside this frame.
void BM_PurchaseFrame(benchmark::State& state)
{
    SaveFolder folder;
    const long history = static_cast<long>(state.range(0));
    DataSource::purgeDataSource();
    std::filesystem::remove(DataSource::savePath());
    DataSource* data = DataSource::sharedDataSource();
    for (long i = 0; i < history; ++i)
        data->getIAPInfo()->addPurchasedProduct(realPurchase(i));
    data->saveAndWait();
    engine::AutoreleasePool::getInstance()->drain();
    long next = history;
    for (auto _ : state) {
        state.PauseTiming();
        engine::BackgroundFileWriter::getInstance()->waitForAll(); // one save a round
        IAPProduct* product = realPurchase(next++);
        state.ResumeTiming();
        data->getIAPInfo()->addPurchasedProduct(product);
        IAPCallback::didPurchaseProduct(product);
        state.PauseTiming();
        engine::AutoreleasePool::getInstance()->drain();
        state.ResumeTiming();
    }
    reportFile(state);
}
// A hundred purchases each: the history stays near its size while they are measured.
BENCHMARK(BM_PurchaseFrame)->Arg(1000)->Arg(10000)->Arg(30000)->Iterations(100)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
