#include "PlaySoak.h"

#include <unistd.h>

#include <cstdarg>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>

#include "ZEVav/QVLanguageHelper.h"
#include "ZEVav/QVLocalizedString.h"
#include "ZEVav/StringTableFixture.h"
#include "data/DataSource.h"
#include "data/GameUser.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/recording/RecordingBackend.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Integer.h"
#include "engine/base/Log.h"
#include "engine/events/NotificationCenter.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "ui/AnimatedLabel.h"
#include "screens/GameLayer.h"
#include "screens/PlayScreenFixture.h"
#include "game/Slots.h"
#include "game/QVRandomHelper.h"
#include "game/RandomUtil.h"

namespace {

constexpr int kLowBalance = 50;
constexpr int kGrant = 1000;
constexpr int kMaxGamblesPerWin = 4;
constexpr int kMaxFramesPerRun = 4000;
constexpr size_t kKeptViolations = 20;
constexpr long kMaxIdleRounds = 50;
// Background loops the screen may keep between rounds (none is expected).
constexpr size_t kMaxLoopsAtRest = 1;

long residentKb()
{
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * (::sysconf(_SC_PAGESIZE) / 1024);
}

GameUser* profile()
{
    return DataSource::sharedDataSource()->getGameUser();
}

// Counts the coins announced through "kNotificationUpdateCoins" (every grant goes
// through GameUser::chargeCoins, which posts the amount added).
class CoinWatcher : public engine::Ref {
public:
    long long announced = 0;
    void updateCoins(engine::Ref* object)
    {
        if (auto* amount = engine::refCast<engine::Integer>(object))
            announced += amount->getValue();
    }
};

class Soak {
public:
    explicit Soak(const PlaySoakOptions& options) : options(options), random(options.seed) {}
    PlaySoakReport run();

private:
    void setUp();
    void tearDown();
    void playRound();
    void placeBets();
    /// True when a round was played.
    bool pressPlay();
    void settleWin();
    void gamble();
    void grantIfLow();
    void reload();
    bool runFrames();
    void checkLedger(const char* after);
    void violation(const char* format, ...);
    int chance(int below) { return std::uniform_int_distribution<int>(0, below - 1)(random); }

    PlaySoakOptions options;
    PlaySoakReport report;
    std::mt19937 random;
    std::unique_ptr<StringTableFolder> folder;
    engine::RecordingBackend* audio = nullptr;
    engine::RefPtr<GameLayer> screen;
    engine::RefPtr<CoinWatcher> watcher;
    long long expectedCoins = 0;
    long long expectedTotalBet = 0;
    long long expectedTotalBonus = 0;
    long long announcedSeen = 0;
};

void Soak::setUp()
{
    if (options.logLine)
        engine::setLogHandler(options.logLine);
    else
        engine::setLogHandler([](const std::string&) {});
    folder = std::make_unique<StringTableFolder>();
    if (!options.writableDir.empty())
        engine::FileUtils::getInstance()->setWritablePath(options.writableDir + "/");
    std::filesystem::create_directories(engine::FileUtils::getInstance()->getWritablePath());
    DataSource::purgeDataSource();
    auto backend = std::make_unique<engine::RecordingBackend>();
    audio = backend.get();
    engine::AudioEngine::getInstance()->setBackend(std::move(backend));
    quenvale::QVLanguageHelper::setCurrentLanguage(quenvale::kQVLanguageEnglish);
    quenvale::QVLocalizedString::releaseCache();
    engine::Director* director = engine::Director::getInstance();
    director->reset();
    director->setFrameSize(engine::Size(480, 800));
    playtest::installStandInArt();
    RandomUtil::lazyInitialize();
    quenvale::QVRandomHelper::initialize();
    srand48(long(options.seed));

    watcher.reset(new CoinWatcher());
    watcher->release();
    engine::NotificationCenter::getInstance()->addObserver(watcher.get(), &CoinWatcher::updateCoins,
        kNotificationUpdateCoins);
    engine::Scene* scene = GameLayer::scene(false);
    director->runWithScene(scene);
    screen.reset(static_cast<GameLayer*>(scene->getChildren().front().get()));
    director->step(options.frameSeconds);

    GameUser* user = profile();
    report.startCoins = expectedCoins = user->getCoinsCount();
    expectedTotalBet = user->getTotalBet();
    expectedTotalBonus = user->getTotalBonus();
}

void Soak::tearDown()
{
    engine::NotificationCenter::getInstance()->removeAllObservers(watcher.get());
    screen.reset();
    engine::Director::getInstance()->reset();
    engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
    engine::TextureCache::getInstance()->removeAllTextures();
    engine::AutoreleasePool::getInstance()->drain();
    DataSource::purgeDataSource();
    engine::AudioEngine::getInstance()->setBackend(nullptr);
    folder.reset();
    engine::setLogHandler(nullptr);
}

PlaySoakReport Soak::run()
{
    setUp();
    long idle = 0;
    for (long round = 0; round < options.rounds; ++round) {
        const long played = report.rounds;
        playRound();
        idle = report.rounds == played ? idle + 1 : 0;
        if (idle == kMaxIdleRounds) {
            violation("round %ld: %ld tries in a row played nothing (balance %d, bet %d)", report.rounds, idle,
                profile()->getCoinsCount(), screen->getTotalBet());
            break;
        }
        if (round + 1 == options.warmupRounds)
            report.rssAfterWarmupKb = residentKb();
        if (options.reloadEvery > 0 && (round + 1) % options.reloadEvery == 0)
            reload();
        if (options.progressEvery > 0 && (round + 1) % options.progressEvery == 0) {
            std::printf("round %ld: coins %lld, rss %ld kB, violations %ld\n", round + 1, expectedCoins, residentKb(),
                report.violations);
            std::fflush(stdout);
        }
        // The recording backend keeps one-shot effects sounding until told they ended.
        audio->finishEffects();
        audio->clearEvents();
        if (screen->getGameState() != GameStateRunning && audio->getSoundingEffects().size() > kMaxLoopsAtRest)
            violation("round %ld: %zu looping sounds still play between rounds", report.rounds,
                audio->getSoundingEffects().size());
    }
    report.endCoins = profile()->getCoinsCount();
    if (report.startCoins + report.wins + report.gambleNet + report.grantCoins - report.bets != report.endCoins)
        violation("the balance %lld is not start + wins + gambles + grants - bets", report.endCoins);
    report.rssAtEndKb = residentKb();
    if (report.rssAfterWarmupKb == 0)
        report.rssAfterWarmupKb = report.rssAtEndKb;
    tearDown();
    return report;
}

void Soak::playRound()
{
    grantIfLow();
    // Now and then the same bets again: play repeats the board of the last round.
    if (screen->getTotalBet() == 0 || chance(5) != 0 || profile()->getCoinsCount() < screen->getTotalBet())
        placeBets();
    if (pressPlay())
        report.rounds += 1;
    settleWin();
}

void Soak::placeBets()
{
    const int slots = 1 + chance(8);
    for (int i = 0; i < slots; ++i) {
        const int slot = 1 + chance(8);
        const int taps = 1 + chance(chance(10) == 0 ? 30 : 4);
        for (int tap = 0; tap < taps; ++tap) {
            // A tap beyond the balance opens the store; the soak keeps within it. The first
            // tap of a new round clears the board before it is counted.
            const int onBoard = screen->getIsNewRound() ? 0 : screen->getTotalBet();
            if (profile()->getCoinsCount() - onBoard <= 0 || screen->getBetCount(slot) >= GameLayer::kMaxBet)
                break;
            screen->betMenuItemAction(screen->getBetMenuItem(slot));
        }
    }
    checkLedger("bets");
}

bool Soak::pressPlay()
{
    const int bet = screen->getTotalBet();
    if (bet == 0 || profile()->getCoinsCount() < bet)
        return false;
    screen->playMenuItemAction(nullptr);
    if (screen->getGameState() != GameStateRunning) {
        violation("round %ld: play with %d coins bet did not start the light", report.rounds, bet);
        return false;
    }
    const int win = screen->getWinCoins();
    expectedCoins += win - bet;
    expectedTotalBet += bet;
    expectedTotalBonus += win;
    report.bets += bet;
    report.wins += win;
    checkLedger("play");
    const int rateModify = profile()->getRateModify();
    if (rateModify < 0 || rateModify > 20)
        violation("round %ld: odds modifier %d outside 0..20", report.rounds, rateModify);
    if (!runFrames())
        return true;
    checkLedger("light run");
    const bool pending = screen->getGameState() == GameStateWinPending;
    if (pending != (win > 0) || (pending && screen->getWinLabel()->getTargetCount() != win))
        violation("round %ld: paid %d, state %d, win shown %d", report.rounds, win, int(screen->getGameState()),
            screen->getWinLabel()->getTargetCount());
    // A round that paid nothing must not stop the light on a backed square.
    if (win == 0 && screen->getExtraBonusType() == ExtraBonusNone && screen->squarePayout(screen->getWinIndex()) != 0)
        violation("round %ld: paid 0 but the light stopped on square %d, which pays %d", report.rounds,
            screen->getWinIndex(), screen->squarePayout(screen->getWinIndex()));
    return true;
}

void Soak::settleWin()
{
    for (int gambles = 0; screen->getGameState() == GameStateWinPending; ++gambles) {
        if (gambles >= kMaxGamblesPerWin || chance(2) == 0) {
            screen->playMenuItemAction(nullptr); // collect
            checkLedger("collect");
            if (screen->getCoinsLabel()->getTargetCount() != profile()->getCoinsCount())
                violation("round %ld: credit shows %d, balance %d", report.rounds,
                    screen->getCoinsLabel()->getTargetCount(), profile()->getCoinsCount());
            return;
        }
        gamble();
    }
}

void Soak::gamble()
{
    const int doubles = chance(3) == 0 ? 1 : 0;
    const int halves = chance(4) == 0 ? 1 + chance(2) : 0;
    for (int i = 0; i < doubles; ++i)
        screen->leftMenuItemAction(nullptr);
    for (int i = 0; i < halves; ++i)
        screen->rightMenuItemAction(nullptr);
    const int stake = screen->getStakeCoins();
    if (stake == 0)
        return screen->playMenuItemAction(nullptr);
    const bool big = chance(2) == 0;
    const long long before = profile()->getCoinsCount();
    if (big)
        screen->betBigMenuItemAction(nullptr);
    else
        screen->betSmallMenuItemAction(nullptr);
    const int roll = screen->getRollNumber();
    const bool won = big ? roll >= 8 : roll <= 7;
    if (roll < 1 || roll > 14)
        violation("round %ld: gamble rolled %d", report.rounds, roll);
    expectedCoins += won ? stake : -stake;
    report.gambleNet += won ? stake : -stake;
    report.gambles += 1;
    if (before - stake < 0)
        violation("round %ld: a stake of %d with a balance of %lld", report.rounds, stake, before);
    checkLedger(won ? "gamble won" : "gamble lost");
    if (!runFrames())
        return;
    checkLedger("roll");
    if ((screen->getGameState() == GameStateWinPending) != won || (won && screen->getWinCoins() != 2 * stake))
        violation("round %ld: gamble of %d %s, state %d, win %d", report.rounds, stake, won ? "won" : "lost",
            int(screen->getGameState()), screen->getWinCoins());
}

void Soak::grantIfLow()
{
    if (profile()->getCoinsCount() >= kLowBalance)
        return;
    // The coins of a purchase or a reward video, through the one door coins come in by.
    profile()->chargeCoins(kGrant);
    expectedCoins += kGrant;
    report.grants += 1;
    report.grantCoins += kGrant;
    checkLedger("grant");
}

// A restart: the profile is read back from the save file and must be the ledger's.
void Soak::reload()
{
    if (screen->getGameState() != GameStateIdle)
        return;
    DataSource::purgeDataSource();
    GameUser* user = profile();
    report.reloads += 1;
    if (user->getCoinsCount() != expectedCoins || user->getTotalBet() != expectedTotalBet ||
        user->getTotalBonus() != expectedTotalBonus)
        violation("round %ld: the save holds %d coins, bet %d, won %d; the ledger %lld, %lld, %lld", report.rounds,
            user->getCoinsCount(), user->getTotalBet(), user->getTotalBonus(), expectedCoins, expectedTotalBet,
            expectedTotalBonus);
}

bool Soak::runFrames()
{
    engine::Director* director = engine::Director::getInstance();
    for (int frame = 0; frame < kMaxFramesPerRun; ++frame) {
        if (screen->getGameState() != GameStateRunning)
            return true;
        director->step(options.frameSeconds);
        report.frames += 1;
    }
    violation("round %ld: the light or the roll never stopped", report.rounds);
    return false;
}

void Soak::checkLedger(const char* after)
{
    GameUser* user = profile();
    const long long granted = watcher->announced - announcedSeen;
    announcedSeen = watcher->announced;
    if (granted != 0 && std::string(after) != "grant")
        violation("round %ld: %lld coins announced after %s", report.rounds, granted, after);
    if (user->getCoinsCount() != expectedCoins)
        violation("round %ld: after %s the balance is %d, the ledger says %lld", report.rounds, after,
            user->getCoinsCount(), expectedCoins);
    if (user->getTotalBet() != expectedTotalBet || user->getTotalBonus() != expectedTotalBonus)
        violation("round %ld: after %s lifetime bet %d won %d, the ledger says %lld, %lld", report.rounds, after,
            user->getTotalBet(), user->getTotalBonus(), expectedTotalBet, expectedTotalBonus);
    // Resynchronise so that one fault is reported once, not in every later round.
    expectedCoins = user->getCoinsCount();
    expectedTotalBet = user->getTotalBet();
    expectedTotalBonus = user->getTotalBonus();
}

void Soak::violation(const char* format, ...)
{
    report.violations += 1;
    if (report.firstViolations.size() >= kKeptViolations)
        return;
    char text[512];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(text, sizeof text, format, arguments);
    va_end(arguments);
    report.firstViolations.push_back(text);
}

} // namespace

PlaySoakReport runPlaySoak(const PlaySoakOptions& options)
{
    return Soak(options).run();
}

std::string describe(const PlaySoakReport& report)
{
    std::ostringstream text;
    text << "rounds " << report.rounds << ", gambles " << report.gambles << ", frames " << report.frames << "\n"
         << "coins: start " << report.startCoins << " + wins " << report.wins << " + gambles " << report.gambleNet << " + grants " << report.grantCoins
         << " (" << report.grants << ") - bets " << report.bets << " = end " << report.endCoins << "\n"
         << "save reloads " << report.reloads << "\n"
         << "rss after warm-up " << report.rssAfterWarmupKb << " kB, at end " << report.rssAtEndKb << " kB, growth "
         << report.rssGrowthKb() << " kB\n"
         << "violations " << report.violations << "\n";
    for (const std::string& line : report.firstViolations)
        text << "  " << line << "\n";
    return text.str();
}
