/*
 * Plays rounds through the game's own Round object and turns their wins into estimates with
 * standard errors. A throwaway profile is installed first and the generator seeded after it; one
 * Round then plays in a loop while a Tally adds up each win, and summarise reduces the sums to the
 * result. The writable path and the shared DataSource are global state, so the profile guard has
 * to outlive everything that plays.
 */
#include "RoundSimulation.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "data/DataSource.h"
#include "data/GameUser.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/platform/FileUtils.h"
#include "game/Round.h"
#include "game/QVRandomHelper.h"
#include "game/RandomUtil.h"

namespace {

constexpr int kSmallLuckySquare = 9;
constexpr int kBigLuckySquare = 21;
// Far more than any run can lose, and far from the top of a 32-bit balance.
constexpr int kBalance = 1000000000;

// The run's profile lives in a folder that cannot be written (its parent does not exist),
// so every save the rounds make fails at once instead of reaching the disk.
class PrivateProfile {
public:
    // The path changes before the purge, so the data source created next finds the absent folder.
    // The destructor purges first and restores the path afterwards, so the run's data source is
    // gone before the real folder is back.
    PrivateProfile()
    {
        engine::FileUtils* files = engine::FileUtils::getInstance();
        previousPath = files->getWritablePath();
        // The process id keeps two runs apart, and the empty last part gives the path its closing
        // separator.
        auto absent = std::filesystem::temp_directory_path() / ("jubilora-tool-" + std::to_string(::getpid())) /
                      "absent" / "";
        files->setWritablePath(absent.string());
        DataSource::purgeDataSource();
    }
    ~PrivateProfile()
    {
        DataSource::purgeDataSource();
        engine::FileUtils::getInstance()->setWritablePath(previousPath);
    }
    PrivateProfile(const PrivateProfile&) = delete;
    PrivateProfile& operator=(const PrivateProfile&) = delete;

private:
    std::string previousPath;
};

void seedGenerator(std::optional<long> seed)
{
    if (!seed)
        return;
    // Starting a helper seeds from the clock, so both start before srand48; a later start would
    // replace the fixed seed.
    RandomUtil::lazyInitialize();
    quenvale::QVRandomHelper::initialize();
    srand48(*seed);
}

Estimate share(long count, long rounds)
{
    double p = double(count) / double(rounds);
    // Standard error of a proportion: 250 hits in 1000 rounds give 0.25 with an error of about
    // 0.0137. The count of rounds must not be zero.
    return {p, std::sqrt(p * (1 - p) / double(rounds))};
}

struct Tally {
    long rounds = 0;
    // Sums of the first four powers are enough for the mean, the spread and its error, so no
    // single win is stored.
    double paid = 0;
    double paidSquared = 0;
    double paidCubed = 0;
    double paidFourth = 0;
    long hits = 0, twice = 0, thrice = 0, small = 0, big = 0;
    std::array<long, RoundSimulation::kRingSize> shown{};

    void count(const Round& round, int stake)
    {
        double coins = round.getWinCoins();
        rounds += 1;
        paid += coins;
        paidSquared += coins * coins;
        paidCubed += coins * coins * coins;
        paidFourth += coins * coins * coins * coins;
        hits += coins > 0;
        // The classes overlap: at a stake of 10, a win of 30 counts as a hit, as twice and as
        // thrice.
        twice += coins >= 2 * stake;
        thrice += coins >= 3 * stake;
        int stop = round.getWinIndex();
        small += stop == kSmallLuckySquare;
        big += stop == kBigLuckySquare;
        shown[size_t(stop)] += 1;
    }
};

void summarise(RoundSimulation& result, const Tally& tally)
{
    double n = double(tally.rounds);
    double mean = tally.paid / n;
    double variance = tally.paidSquared / n - mean * mean;
    result.rtp = {mean / result.stake, std::sqrt(variance / n) / result.stake};
    // The spread's standard error from the payout's fourth central moment.
    double sd = std::sqrt(std::max(0.0, variance));
    // The fourth central moment expanded into raw moments; its last two terms, -4 and +1 times the
    // mean's fourth power, merge into -3.
    double fourth = tally.paidFourth / n - 4 * mean * tally.paidCubed / n + 6 * mean * mean * tally.paidSquared / n -
                    3 * mean * mean * mean * mean;
    // Dividing by twice the deviation carries the error of the variance over to its square root; a
    // zero spread skips that division.
    double spreadError = sd > 0 ? std::sqrt(std::max(0.0, fourth - variance * variance) / n) / (2 * sd) : 0;
    result.stdDev = {sd, spreadError};
    result.hitFrequency = share(tally.hits, tally.rounds);
    result.atLeastTwice = share(tally.twice, tally.rounds);
    result.atLeastThrice = share(tally.thrice, tally.rounds);
    result.smallLucky = share(tally.small, tally.rounds);
    result.bigLucky = share(tally.big, tally.rounds);
    for (size_t position = 0; position < tally.shown.size(); ++position)
        result.shown[position] = share(tally.shown[position], tally.rounds);
}

} // namespace

RoundSimulation RoundSimulation::run(const BetPattern& bets, int rateModify, long rounds, std::optional<long> seed)
{
    RoundSimulation result;
    result.rounds = rounds;
    result.stake = bets.total();
    result.rateModify = rateModify;
    result.seed = seed;
    PrivateProfile profile;
    GameUser* user = DataSource::sharedDataSource()->getGameUser();
    // Marks the one-time rescue round as used, so that only ordinary rounds are counted.
    user->setSaved(true);
    user->setCoinsCount(kBalance);
    seedGenerator(seed);
    Round round;
    // Slots count from 1, and the bets are placed once for the whole run, coin by coin.
    for (int slot = 1; slot <= kBetSlotCount; ++slot) {
        for (int coin = 0; coin < bets.bet(slot); ++coin)
            round.bet(slot, false);
    }
    Tally tally;
    for (long n = 0; n < rounds; ++n) {
        // A round moves the modifier and the balance on, so both are set again before each play.
        user->setRateModify(rateModify);
        user->setCoinsCount(kBalance);
        if (round.play() != Round::PlayOutcome::Started)
            break;
        tally.count(round, result.stake);
        if (round.finishRun())
            round.collectWin();
        if (n % 4096 == 0)
            engine::AutoreleasePool::getInstance()->drain();
    }
    engine::AutoreleasePool::getInstance()->drain();
    // A round that does not start ends the loop early, so the count actually played replaces the
    // one asked for. With none played the estimates stay 0.
    result.rounds = tally.rounds;
    if (tally.rounds > 0)
        summarise(result, tally);
    return result;
}
