#include "PlaySoak.h"

#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "ZEVav/QVLanguageHelper.h"
#include "ZEVav/QVLocalizedString.h"
#include "ZEVav/StringTableFixture.h"
#include "data/DataSource.h"
#include "config/GameConfig.h"
#include "config/IAPConfig.h"
#include "data/GameUser.h"
#include "data/IAPInfo.h"
#include "data/IAPProduct.h"
#include "data/IAPPurchasedInfo.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/recording/RecordingBackend.h"
#include "engine/base/Array.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Double.h"
#include "engine/base/Integer.h"
#include "engine/base/Log.h"
#include "engine/events/NotificationCenter.h"
#include "engine/jni/inprocess/InProcessJava.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/PropertyList.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "platform/QVJniMethods.h"
#include "store/IAPHelper.h"
#include "ui/AnimatedLabel.h"
#include "screens/GameLayer.h"
#include "screens/PlayScreenFixture.h"
#include "game/Slots.h"
#include "game/QVRandomHelper.h"
#include "game/RandomUtil.h"
#include "game/Symbol.h"

namespace {

constexpr int kLowBalance = 50;
// A pack lasts a few hundred rounds, as a paying player's does. Every purchase stays in the
// history, and each reload's peak while reading it stays with the engine's object pool, so
// packs as small as a round's stake would grow the heap with the history and hide a leak.
constexpr int kGrant = 10000;
constexpr int kMaxGamblesPerWin = 4;
// The limit for one light run or one gamble roll; past it runFrames reports a screen that is stuck
// instead of looping forever.
constexpr int kMaxFramesPerRun = 4000;
// Only the texts are limited; the count of violations goes on past it.
constexpr size_t kKeptViolations = 20;
constexpr long kMaxIdleRounds = 50;
// Background loops the screen may keep between rounds (none is expected).
constexpr size_t kMaxLoopsAtRest = 1;

// Bytes handed out by malloc and not yet freed, small blocks and mapped ones: what a leak
// grows. The resident size also holds what the allocator keeps after a free.
long heapInUseKb()
{
    struct mallinfo2 info = ::mallinfo2();
    return long((info.uordblks + info.hblkhd) / 1024);
}

long residentKb()
{
    // The second number of statm is the resident size in pages: with 4096-byte pages, 250 of them
    // make 1000 kB.
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * (::sysconf(_SC_PAGESIZE) / 1024);
}

// Looked up at each call because reload purges the data source; a pointer kept across that would
// belong to the old profile.
GameUser* profile()
{
    return DataSource::sharedDataSource()->getGameUser();
}

// The multiples of the ring's kinds and the slot each pays from, written out here from
// the game's rules (the kinds' names carry them) so that the soak checks the game's
// payouts instead of repeating its arithmetic. Indexed by SymbolType.
constexpr int kMultiples[kSymbolTypeCount + 1] = {0, 5, 3, 10, 3, 20, 3, 15, 3, 20, 3, 30, 3, 40, 3, 120, 50, 0, 0};
// Read with kMultiples at the same index: kind 3 pays 10 times the orange bet and kind 4 pays 3
// times the same bet. BetSlotNone marks a kind that pays nothing by itself.
constexpr BetSlot kPaidFrom[kSymbolTypeCount + 1] = {BetSlotNone, BetSlotApple, BetSlotApple, BetSlotOrange,
    BetSlotOrange, BetSlotRing, BetSlotRing, BetSlotPear, BetSlotPear, BetSlotMelon, BetSlotMelon, BetSlotStar,
    BetSlotStar, BetSlotSeven, BetSlotSeven, BetSlotBar, BetSlotBar, BetSlotNone, BetSlotNone};
constexpr int kRingSize = 24;

// Counts the coins announced through "kNotificationUpdateCoins" (every grant goes
// through GameUser::credit, which posts the amount added).
class CoinWatcher : public engine::Ref {
public:
    // Only ever added to; checkLedger finds what is new by subtracting announcedSeen.
    long long announced = 0;
    void updateCoins(engine::Ref* object)
    {
        if (auto* amount = engine::refCast<engine::Integer>(object))
            announced += amount->getValue();
    }
};

// The store's side of the soak's purchases: the pack it sells, and the purchases it has
// charged and not yet been told are done, kept in the save folder (as a store keeps them on
// its servers) and delivered again when the game starts.
class SoakStore {
public:
    static constexpr const char* kPack = "com.quenvale.jubilora.soak.pack";

    /// The catalogue of one pack of kGrant coins, where the game reads it.
    static void writeCatalogue(const StringTableFolder& resources)
    {
        engine::Dictionary* pack = engine::Dictionary::create();
        pack->setObject(engine::String::create(kPack), "ProductID");
        pack->setObject(engine::String::create(""), "UmengEventID");
        pack->setObject(engine::Integer::create(kGrant), "RewardNumber");
        pack->setObject(engine::Integer::create(kGrant), "OriginRewardNumber");
        pack->setObject(engine::Double::create(0.99), "USDPrice");
        engine::Array* packs = engine::Array::create();
        packs->addObject(pack);
        engine::Dictionary* coins = engine::Dictionary::create();
        coins->setObject(packs, "Discount_0");
        coins->setObject(packs, "Discount_1");
        engine::Dictionary* table = engine::Dictionary::create();
        table->setObject(coins, "Coins");
        const std::string path = resources.path() + "/GameCfg/IAPProductCfg_Android.plist";
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        engine::PropertyList::writeDictionary(table, path);
        GameConfig::sharedGameConfig()->decryptGameCfg();
        IAPConfig::purgeSharedIAPConfig();
        IAPHelper::purgeSharedIAPHelper();
    }
    /// A product of the pack as the game keys its purchases.
    static IAPProduct* purchase(const std::string& transaction)
    {
        IAPProduct* product = IAPProduct::create();
        IAPPurchasedInfo* info = IAPPurchasedInfo::create();
        info->setTransactionId(engine::String::create(transaction));
        product->setPurchasedInfo(info);
        return product;
    }

    /// Answers the game's finishPurchase; onFinished hears each transaction once.
    void open(std::function<void(const std::string& transaction)> onFinished)
    {
        finished = std::move(onFinished);
        const engine::JavaMethod& method = quenvale::qvJniMethod(quenvale::QVJniMethod::FinishPurchase);
        engine::InProcessJava::getInstance()->registerMethod(method.classPath, method.name, method.signature,
            [this](const std::vector<engine::JavaValue>& arguments) {
                finish(std::get<std::string>(arguments.at(1)));
                return engine::JavaValue();
            });
    }
    void close()
    {
        const engine::JavaMethod& method = quenvale::qvJniMethod(quenvale::QVJniMethod::FinishPurchase);
        engine::InProcessJava::getInstance()->unregisterMethod(method.classPath, method.name, method.signature);
    }
    /// The purchases charged and not finished, oldest first.
    std::vector<std::string> unfinished() const
    {
        std::vector<std::string> transactions;
        std::ifstream ledger(ledgerPath());
        for (std::string line; std::getline(ledger, line);)
            if (!line.empty())
                transactions.push_back(line);
        return transactions;
    }
    void charge(const std::string& transaction)
    {
        std::vector<std::string> transactions = unfinished();
        transactions.push_back(transaction);
        write(transactions);
    }

private:
    void finish(const std::string& transaction)
    {
        std::vector<std::string> transactions = unfinished();
        auto found = std::find(transactions.begin(), transactions.end(), transaction);
        if (found == transactions.end())
            return; // finished before (a purchase delivered again)
        transactions.erase(found);
        write(transactions);
        if (finished)
            finished(transaction);
    }
    static std::string ledgerPath() { return engine::FileUtils::getInstance()->getWritablePath() + "store-purchases.txt"; }
    static void write(const std::vector<std::string>& transactions)
    {
        std::string text;
        for (const std::string& transaction : transactions)
            text += transaction + "\n";
        engine::FileUtils::getInstance()->writeStringToFile(text, ledgerPath());
    }

    std::function<void(const std::string&)> finished;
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
    void deliver(const std::string& transaction);
    void reload();
    bool runFrames();
    void checkLedger(const char* after);
    /// What the round just played pays, from the square it stopped on, the lucky squares
    /// it drew, the bets on the board and the multiples above.
    int expectedWin() const;
    int squarePays(int position) const;
    void tell(SoakEvent event, long long amount = 0);
    void violation(const char* format, ...);
    int chance(int below) { return std::uniform_int_distribution<int>(0, below - 1)(random); }

    PlaySoakOptions options;
    PlaySoakReport report;
    std::mt19937 random;
    std::unique_ptr<StringTableFolder> folder;
    engine::RecordingBackend* audio = nullptr;
    engine::RefPtr<GameLayer> screen;
    engine::RefPtr<CoinWatcher> watcher;
    // The soak's own account, never taken from the game; the game's differences from it
    // are kept apart (drift), so that one fault is reported once, not in every round.
    SoakLedger ledger;
    SoakLedger drift;
    long long announcedSeen = 0;
    SoakStore store;
    std::set<std::string> grantedHere;
    std::set<std::string> paidHere;
    std::set<std::string> paidBefore;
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
    SoakStore::writeCatalogue(*folder);
    // Durable: the store finished a purchase this run granted (one of an earlier run was on
    // the disk before this run began).
    store.open([this](const std::string& transaction) {
        if (grantedHere.erase(transaction))
            tell(SoakEvent::Durable);
    });
    engine::Scene* scene = GameLayer::scene(false);
    director->runWithScene(scene);
    screen.reset(static_cast<GameLayer*>(scene->getChildren().front().get()));
    director->step(options.frameSeconds);

    GameUser* user = profile();
    report.startCoins = ledger.coins = user->getCoinsCount();
    ledger.bet = user->getTotalBet();
    ledger.won = user->getTotalBonus();
    tell(SoakEvent::Start);
    // What the store charged before the last run ended and was never told is done comes
    // again at the start, as the store's own start-up delivers it.
    for (const std::string& transaction : store.unfinished()) {
        if (DataSource::sharedDataSource()->getIAPInfo()->isAlreadyGivenReward(SoakStore::purchase(transaction)))
            paidBefore.insert(transaction);
        deliver(transaction);
    }
}

void Soak::tearDown()
{
    store.close();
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
                profile()->getCoinsCount(), screen->getRound().getTotalBet());
            break;
        }
        if (round + 1 == options.warmupRounds) {
            report.rssAfterWarmupKb = residentKb();
            report.heapAfterWarmupKb = heapInUseKb();
        }
        if (options.reloadEvery > 0 && (round + 1) % options.reloadEvery == 0)
            reload();
        if (options.progressEvery > 0 && (round + 1) % options.progressEvery == 0) {
            std::printf("round %ld: coins %lld, rss %ld kB, heap %ld kB, violations %ld\n", round + 1, ledger.coins,
                residentKb(), heapInUseKb(), report.violations);
            std::fflush(stdout);
        }
        // The recording backend keeps one-shot effects sounding until told they ended.
        audio->finishEffects();
        audio->clearEvents();
        if (screen->getRound().getGameState() != GameStateRunning && audio->getSoundingEffects().size() > kMaxLoopsAtRest)
            violation("round %ld: %zu looping sounds still play between rounds", report.rounds,
                audio->getSoundingEffects().size());
    }
    report.endCoins = profile()->getCoinsCount();
    if (report.startCoins + report.wins + report.gambleNet + report.grantCoins - report.bets != report.endCoins)
        violation("the balance %lld is not start + wins + gambles + grants - bets", report.endCoins);
    report.rssAtEndKb = residentKb();
    report.heapAtEndKb = heapInUseKb();
    if (report.rssAfterWarmupKb == 0) {
        report.rssAfterWarmupKb = report.rssAtEndKb;
        report.heapAfterWarmupKb = report.heapAtEndKb;
    }
    tearDown();
    return report;
}

void Soak::playRound()
{
    grantIfLow();
    // Now and then the same bets again: play repeats the board of the last round.
    if (screen->getRound().getTotalBet() == 0 || chance(5) != 0 || profile()->getCoinsCount() < screen->getRound().getTotalBet())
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
            const int onBoard = screen->getRound().getIsNewRound() ? 0 : screen->getRound().getTotalBet();
            if (profile()->getCoinsCount() - onBoard <= 0 || screen->getRound().getBetCount(slot) >= Round::kMaxBet)
                break;
            screen->betMenuItemAction(screen->getBetMenuItem(slot));
        }
    }
    checkLedger("bets");
}

bool Soak::pressPlay()
{
    const int bet = screen->getRound().getTotalBet();
    if (bet == 0 || profile()->getCoinsCount() < bet)
        return false;
    tell(SoakEvent::Round, bet);
    screen->playMenuItemAction(nullptr);
    if (screen->getRound().getGameState() != GameStateRunning) {
        violation("round %ld: play with %d coins bet did not start the light", report.rounds, bet);
        return false;
    }
    const int win = expectedWin();
    if (screen->getRound().getWinCoins() != win)
        violation("round %ld: the game paid %d where square %d (extra %d) pays %d at these bets", report.rounds,
            screen->getRound().getWinCoins(), screen->getRound().getWinIndex(), int(screen->getRound().getExtraBonusType()), win);
    ledger.coins += win - bet;
    ledger.bet += bet;
    ledger.won += win;
    report.bets += bet;
    report.wins += win;
    tell(SoakEvent::Settled);
    checkLedger("play");
    const int rateModify = profile()->getRateModify();
    if (rateModify < 0 || rateModify > 20)
        violation("round %ld: odds modifier %d outside 0..20", report.rounds, rateModify);
    if (!runFrames())
        return true;
    checkLedger("light run");
    const bool pending = screen->getRound().getGameState() == GameStateWinPending;
    if (pending != (win > 0) || (pending && screen->getWinLabel()->getTargetCount() != win))
        violation("round %ld: paid %d, state %d, win shown %d", report.rounds, win, int(screen->getRound().getGameState()),
            screen->getWinLabel()->getTargetCount());
    return true;
}

int Soak::squarePays(int position) const
{
    Symbol* symbol = Slots::sharedSlots()->getSymbol(((position % kRingSize) + kRingSize) % kRingSize);
    const int kind = symbol ? symbol->getSymbolType() : 0;
    if (kind < 0 || kind > kSymbolTypeCount || kPaidFrom[kind] == BetSlotNone)
        return 0;
    return kMultiples[kind] * screen->getRound().getBetCount(kPaidFrom[kind]);
}

int Soak::expectedWin() const
{
    auto bet = [this](BetSlot slot) { return screen->getRound().getBetCount(slot); };
    switch (screen->getRound().getExtraBonusType()) {
    case ExtraBonusDaSanYuan:
        return 40 * bet(BetSlotSeven) + 30 * bet(BetSlotStar) + 20 * bet(BetSlotMelon);
    case ExtraBonusXiaoSanYuan:
        return 20 * bet(BetSlotRing) + 15 * bet(BetSlotPear) + 10 * bet(BetSlotOrange);
    case ExtraBonusDaSiXi:
        return 20 * bet(BetSlotApple);
    default:
        break;
    }
    const int stop = screen->getRound().getWinIndex();
    Symbol* stopSymbol = Slots::sharedSlots()->getSymbol(stop);
    const int kind = stopSymbol ? stopSymbol->getSymbolType() : 0;
    int win = squarePays(stop);
    // The small lucky square pays two more squares; the train pays the three it covers.
    if (kind == SymbolTypeLuckyAnother2)
        win += squarePays(screen->getRound().getSmallLuckyIndex1()) + squarePays(screen->getRound().getSmallLuckyIndex2());
    if (kind == SymbolTypeLuckyTrain) {
        for (int car = 0; car < 3; ++car)
            win += squarePays(screen->getRound().getBigLuckyIndex() - car);
    }
    return win;
}

void Soak::settleWin()
{
    for (int gambles = 0; screen->getRound().getGameState() == GameStateWinPending; ++gambles) {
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
    const int stake = screen->getRound().getStakeCoins();
    if (stake == 0)
        return screen->playMenuItemAction(nullptr);
    const bool big = chance(2) == 0;
    const long long before = profile()->getCoinsCount();
    tell(SoakEvent::Gamble, stake);
    if (big)
        screen->betBigMenuItemAction(nullptr);
    else
        screen->betSmallMenuItemAction(nullptr);
    const int roll = screen->getRound().getRollNumber();
    const bool won = big ? roll >= 8 : roll <= 7;
    if (roll < 1 || roll > 14)
        violation("round %ld: gamble rolled %d", report.rounds, roll);
    ledger.coins += won ? stake : -stake;
    report.gambleNet += won ? stake : -stake;
    tell(SoakEvent::Settled);
    report.gambles += 1;
    if (before - stake < 0)
        violation("round %ld: a stake of %d with a balance of %lld", report.rounds, stake, before);
    checkLedger(won ? "gamble won" : "gamble lost");
    if (!runFrames())
        return;
    checkLedger("roll");
    if ((screen->getRound().getGameState() == GameStateWinPending) != won || (won && screen->getRound().getWinCoins() != 2 * stake))
        violation("round %ld: gamble of %d %s, state %d, win %d", report.rounds, stake, won ? "won" : "lost",
            int(screen->getRound().getGameState()), screen->getRound().getWinCoins());
}

void Soak::grantIfLow()
{
    if (profile()->getCoinsCount() >= kLowBalance)
        return;
    // A pack bought from the store, charged by the store before the game hears of it.
    const std::string transaction =
        "SOAK." + std::to_string(options.seed) + "." + std::to_string(report.grants + report.redeliveries);
    store.charge(transaction);
    deliver(transaction);
    // Now and then the store delivers it again, as a store does until it is finished.
    if (chance(4) == 0)
        deliver(transaction);
}

// Pays a purchase the store delivers: once per transaction, whatever the store repeats.
// Paid before means paid in this run, by the soak's own account, or, for what the store
// delivers at the start, held by the save this run began from.
void Soak::deliver(const std::string& transaction)
{
    const bool paid = paidHere.count(transaction) || paidBefore.count(transaction);
    paidHere.insert(transaction);
    if (paid)
        report.redeliveries += 1;
    else {
        // The account is told before the coins come: their save may reach the disk at once.
        ledger.coins += kGrant;
        tell(SoakEvent::Grant, kGrant);
        grantedHere.insert(transaction);
        report.grants += 1;
        report.grantCoins += kGrant;
    }
    // The coins come through the one door coins come in by; the store hears the purchase is
    // done from the writer's completion, a frame or more later.
    IAPHelper::sharedIAPHelper()->didPurchaseProduct(SoakStore::kPack, transaction);
    checkLedger(paid ? "a purchase delivered again" : "grant");
}

// A restart: the profile is read back from the save file and must be the account's.
void Soak::reload()
{
    if (screen->getRound().getGameState() != GameStateIdle)
        return;
    DataSource::purgeDataSource();
    GameUser* user = profile();
    report.reloads += 1;
    if (user->getCoinsCount() != ledger.coins + drift.coins || user->getTotalBet() != ledger.bet + drift.bet ||
        user->getTotalBonus() != ledger.won + drift.won)
        violation("round %ld: the save holds %d coins, bet %d, won %d; the account %lld, %lld, %lld", report.rounds,
            user->getCoinsCount(), user->getTotalBet(), user->getTotalBonus(), ledger.coins + drift.coins,
            ledger.bet + drift.bet, ledger.won + drift.won);
}

bool Soak::runFrames()
{
    engine::Director* director = engine::Director::getInstance();
    for (int frame = 0; frame < kMaxFramesPerRun; ++frame) {
        if (screen->getRound().getGameState() != GameStateRunning)
            return true;
        director->step(options.frameSeconds);
        report.frames += 1;
    }
    violation("round %ld: the light or the roll never stopped", report.rounds);
    return false;
}

// after is more than a label for messages: "grant" is the one step at which newly announced coins
// are expected.
void Soak::checkLedger(const char* after)
{
    GameUser* user = profile();
    const long long granted = watcher->announced - announcedSeen;
    announcedSeen = watcher->announced;
    if (granted != 0 && std::string(after) != "grant")
        violation("round %ld: %lld coins announced after %s", report.rounds, granted, after);
    const SoakLedger expected{ledger.coins + drift.coins, ledger.bet + drift.bet, ledger.won + drift.won};
    if (user->getCoinsCount() != expected.coins)
        violation("round %ld: after %s the balance is %d, the account says %lld", report.rounds, after,
            user->getCoinsCount(), expected.coins);
    if (user->getTotalBet() != expected.bet || user->getTotalBonus() != expected.won)
        violation("round %ld: after %s lifetime bet %d won %d, the account says %lld, %lld", report.rounds, after,
            user->getTotalBet(), user->getTotalBonus(), expected.bet, expected.won);
    // Takes over the difference just reported. If the game pays 10 too much once, drift.coins
    // becomes 10 and later checks expect the ledger plus 10, so only a new fault is reported.
    drift = {user->getCoinsCount() - ledger.coins, user->getTotalBet() - ledger.bet, user->getTotalBonus() - ledger.won};
}

// The listener sees the ledger as it stands at the call: before the change for a round or a
// gamble, already raised for a grant.
void Soak::tell(SoakEvent event, long long amount)
{
    if (options.onLedger)
        options.onLedger(event, amount, ledger);
}

// Counts every call, but formats a text only while there is room; a text longer than 511
// characters is cut.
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
         << " (" << report.grants << " purchases, " << report.redeliveries << " delivered again and not paid) - bets " << report.bets << " = end " << report.endCoins << "\n"
         << "save reloads " << report.reloads << "\n"
         << "rss after warm-up " << report.rssAfterWarmupKb << " kB, at end " << report.rssAtEndKb << " kB, growth "
         << report.rssGrowthKb() << " kB; heap in use after warm-up " << report.heapAfterWarmupKb << " kB, at end "
         << report.heapAtEndKb << " kB, growth " << report.heapGrowthKb() << " kB\n"
         << "violations " << report.violations << "\n";
    for (const std::string& line : report.firstViolations)
        text << "  " << line << "\n";
    return text.str();
}
