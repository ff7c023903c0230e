// The whole save file "userdata.bin" as the game loads it at start-up. The first byte
// picks what the rest is: the file's bytes as they lie on the disk (random flips of a
// real save), or the JSON text inside it, enciphered with the game's own key (a save
// edited by someone who knows the key); and whether the previous save lies beside it as
// "userdata.bin.bak". Each input starts from a folder holding only these. Either way the
// game must start: an unreadable file gives the previous save when there is one and a
// fresh profile otherwise, and whatever profile was read saves and loads back unchanged
// (to the microsecond), so nothing already saved is lost by the next save.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "config/BuildSettings.h"
#include "data/AppInfo.h"
#include "data/AppSetting.h"
#include "data/DataSource.h"
#include "data/GameUser.h"
#include "data/IAPInfo.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/PropertyList.h"
#include "formats/QVDate.h"
#include "formats/QVEncryptRC4.h"
#include "formats/QVKeyedArchiver.h"

namespace {

std::string saveFolder;
// A whole earlier save, and the profile it holds once loaded.
std::string previousSave;

// The save writes doubles with six decimals ("%f"), so a time read back may differ below
// the microsecond; anything more is a change.
bool sameNumber(double a, double b)
{
    if (std::isnan(a) || std::isnan(b))
        return std::isnan(a) && std::isnan(b);
    return std::fabs(a - b) <= 1e-6 + std::fabs(a) * 4e-16;
}

struct Profile {
    std::vector<double> numbers;
    bool operator==(const Profile& other) const
    {
        if (numbers.size() != other.numbers.size())
            return false;
        for (size_t i = 0; i < numbers.size(); ++i) {
            if (!sameNumber(numbers[i], other.numbers[i]))
                return false;
        }
        return true;
    }
};

Profile profileOf(DataSource* data)
{
    GameUser* u = data->getGameUser();
    AppInfo* a = data->getAppInfo();
    AppSetting* s = data->getAppSetting();
    const engine::Dictionary* products = data->getIAPInfo()->getPurchasedProducts();
    return {{double(u->getCoinsCount()), double(u->getDiscountType()), double(u->getStoreDiscountTime()),
        double(u->getRankRecordCoinsCount()), double(u->getPlayTimes()), double(u->getLastGetCoinTime()),
        double(u->getLastCheatTime()), u->getLastDailyRewardTime(), double(u->getDailyRewardStep()),
        double(u->getSaved()), double(u->getRateModify()), double(u->getTotalBet()), double(u->getTotalBonus()),
        u->getLastMegaWinRateTime(), double(u->getMegaWinRateAlertNum()), u->getLastVideoRewardTime(),
        double(u->getRecharged()), double(u->getVideoAvailableCount()), double(a->getDidRate()),
        double(a->getShowRatePlayTimes()), double(a->getPlayGameTimes()), double(a->getDidRemoveAd()),
        double(a->getRemindRateReward()), double(a->getIsFirstLaunch()), double(a->getShouldGuide()),
        double(s->getIsBackgroundSoundOn()), double(s->getIsEffectSoundOn()), double(s->getIsLocalNotificationOn()),
        double(products ? products->count() : 0)}};
}

engine::String* saveKey()
{
    return engine::String::create(buildsettings::kSaveKey);
}

void writeEnciphered(const std::string& json, const std::string& path)
{
    engine::Dictionary* file = engine::Dictionary::create();
    file->setObject(quenvale::QVEncryptRC4::encrypt(engine::String::create(json), saveKey()), "kQVKeyedArchiverKey");
    engine::PropertyList::writeDictionary(file, path);
}

// Seeds for a corpus folder: a fresh save and a played one, in both forms.
void writeSeeds(const std::string& folder)
{
    for (int played = 0; played < 2; ++played) {
        DataSource::purgeDataSource();
        ::remove(DataSource::savePath().c_str());
        DataSource* data = DataSource::sharedDataSource();
        if (played) {
            data->getGameUser()->setCoinsCount(4321);
            data->getGameUser()->setTotalBet(999);
            data->getGameUser()->setLastDailyRewardTime(1.7e9 + 0.25);
            data->getGameUser()->setDailyRewardStep(3);
            data->getAppSetting()->setIsEffectSoundOn(false);
        }
        data->saveAndWait();
        std::vector<unsigned char> bytes = engine::FileUtils::getInstance()->getDataFromFile(DataSource::savePath());
        std::string raw(1, '\0');
        raw.append(bytes.begin(), bytes.end());
        auto* file = engine::PropertyList::readDictionary(DataSource::savePath());
        auto* text = engine::refCast<engine::String>(file->objectForKey("kQVKeyedArchiverKey"));
        std::string json = "\x01" + quenvale::QVEncryptRC4::decrypt(text, saveKey())->getString();
        std::ofstream(folder + "/raw" + std::to_string(played), std::ios::binary) << raw;
        std::ofstream(folder + "/json" + std::to_string(played), std::ios::binary) << json;
    }
    DataSource::purgeDataSource();
}

// Every file of the folder goes: an input sees only what it wrote itself.
void emptyFolder()
{
    for (const auto& entry : std::filesystem::directory_iterator(saveFolder))
        std::filesystem::remove_all(entry.path());
}

Profile& previousProfile()
{
    static Profile profile;
    return profile;
}

void makePreviousSave()
{
    DataSource::purgeDataSource();
    emptyFolder();
    DataSource* data = DataSource::sharedDataSource();
    data->getGameUser()->setCoinsCount(2468);
    data->getAppSetting()->setIsBackgroundSoundOn(false);
    data->saveAndWait();
    std::vector<unsigned char> bytes = engine::FileUtils::getInstance()->getDataFromFile(DataSource::savePath());
    previousSave.assign(bytes.begin(), bytes.end());
    DataSource::purgeDataSource();
    previousProfile() = profileOf(DataSource::sharedDataSource());
    DataSource::purgeDataSource();
    emptyFolder();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    silenceEngineLog();
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/jubilora-fuzz-XXXXXX";
    if (!::mkdtemp(&pattern[0]))
        std::abort();
    saveFolder = pattern;
    std::atexit([] { std::filesystem::remove_all(saveFolder); });
    engine::FileUtils::getInstance()->setWritablePath(pattern + "/");
    if (const char* seeds = std::getenv("JUBILORA_FUZZ_SEED_DIR"))
        writeSeeds(seeds);
    makePreviousSave();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    DrainAfterInput drain;
    if (size == 0)
        return 0;
    const std::string path = DataSource::savePath();
    std::string rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    DataSource::purgeDataSource();
    emptyFolder();
    if (data[0] & 1)
        writeEnciphered(rest, path);
    else
        engine::FileUtils::getInstance()->writeStringToFile(rest, path);
    const bool withPrevious = data[0] & 2;
    if (withPrevious)
        engine::FileUtils::getInstance()->writeStringToFile(previousSave, quenvale::QVKeyedArchiver::backupPath(path));

    bool readable = quenvale::QVKeyedArchiver::unarchiveFromFile(saveKey(), engine::String::create(path)) != nullptr;
    DataSource* loaded = DataSource::sharedDataSource();
    GameUser* user = loaded->getGameUser();
    if (loaded->isLoadedFromBackup()) {
        FUZZ_CHECK(withPrevious && profileOf(loaded) == previousProfile());
    } else if (!readable) {
        FUZZ_CHECK(!withPrevious);
        FUZZ_CHECK(user->getCoinsCount() == 100 && user->getVideoAvailableCount() == 10 &&
                   loaded->getAppInfo()->getIsFirstLaunch());
    }
    // The screens read the profile's counters as table indices and as times.
    user->didReceiveServerTime(quenvale::QVDate::createWithSecondsSince1970(1.8e9));
    user->canCollectFreeCoins();
    user->canCollectDailyBonus();
    user->checkDailyBonusStep();
    FUZZ_CHECK(user->getDailyRewardStep() >= 0 && user->getDailyRewardStep() <= 6);
    user->refreshVideoAvailableCount();

    Profile before = profileOf(loaded);
    FUZZ_CHECK(loaded->save());
    DataSource::purgeDataSource();
    FUZZ_CHECK(profileOf(DataSource::sharedDataSource()) == before);
    DataSource::purgeDataSource();
    return 0;
}
