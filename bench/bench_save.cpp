// The cost of the save points: writing the whole save file (every coin change saves),
// and loading it again at launch. The profile carries a purchase history of the given
// length, since that is the part of the file that grows.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include <unistd.h>

#include "data/DataSource.h"
#include "data/GameUser.h"
#include "data/IAPInfo.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/base/String.h"
#include "engine/platform/FileUtils.h"
#include "data/IAPProduct.h"
#include "data/IAPPurchasedInfo.h"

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
    ~SaveFolder() { std::filesystem::remove_all(path); }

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
    engine::AutoreleasePool::getInstance()->drain();
}

void BM_Save(benchmark::State& state)
{
    SaveFolder folder;
    fillProfile(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        DataSource::sharedDataSource()->getGameUser()->setCoinsCount(static_cast<int32_t>(state.iterations()));
        benchmark::DoNotOptimize(DataSource::sharedDataSource()->save());
        engine::AutoreleasePool::getInstance()->drain();
    }
    state.counters["file bytes"] = static_cast<double>(std::filesystem::file_size(DataSource::savePath()));
    DataSource::purgeDataSource();
}
BENCHMARK(BM_Save)->Arg(0)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);

void BM_Load(benchmark::State& state)
{
    SaveFolder folder;
    fillProfile(static_cast<int>(state.range(0)));
    DataSource::sharedDataSource()->save();
    for (auto _ : state) {
        DataSource::purgeDataSource();
        benchmark::DoNotOptimize(DataSource::sharedDataSource()->getGameUser()->getCoinsCount());
        engine::AutoreleasePool::getInstance()->drain();
    }
    DataSource::purgeDataSource();
}
BENCHMARK(BM_Load)->Arg(0)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
