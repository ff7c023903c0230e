/*
 * Plays one bet pattern through Round for the asked number of rounds and turns running sums into
 * estimates with standard errors. The run first switches to a private profile, then seeds the
 * generator, places the bets and starts the loop. Modifier and balance are set again before every
 * round, so that all rounds are drawn under the same conditions. A round is counted before its win
 * is gambled or collected, because the gamble changes the win that the tally reads. Rounds are not
 * stored: the tallies keep counts and sums of powers, from which summarise works out means and
 * errors.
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
#include "game/QVRandomHelper.h"
#include "game/RandomUtil.h"
#include "game/Round.h"
#include "game/Slots.h"
#include "game/Symbol.h"

namespace {

constexpr int kSmallLuckySquare = 9;
constexpr int kBigLuckySquare = 21;
// Far more than any run can lose, and far from the top of a 32-bit balance.
constexpr int kBalance = 1000000000;
// A gambled stake of at most this many coins is modest whatever the balance.
constexpr int kAlwaysModestStake = 20;
constexpr int kTrainLength = 3;

// The run's profile lives in a folder that cannot be written (its parent does not exist),
// so every save the rounds make fails at once instead of reaching the disk.
class PrivateProfile {
public:
    PrivateProfile()
    {
        engine::FileUtils* files = engine::FileUtils::getInstance();
        previousPath = files->getWritablePath();
        // The process id gives tools running at the same time different folder names, and the
        // empty last part ends the path with a separator.
        auto absent = std::filesystem::temp_directory_path() / ("jubilora-tool-" + std::to_string(::getpid())) /
                      "absent" / "";
        files->setWritablePath(absent.string());
        // Dropped after the path has changed, so that a profile asked for from here on belongs to
        // the absent folder.
        DataSource::purgeDataSource();
    }
    ~PrivateProfile()
    {
        // The run's profile is dropped while the path still points to the absent folder; the other
        // way round, a late save could land in the real one.
        DataSource::purgeDataSource();
        engine::FileUtils::getInstance()->setWritablePath(previousPath);
    }
    // A copy's destructor would put the old path back while the first object still counts on the
    // absent one.
    PrivateProfile(const PrivateProfile&) = delete;
    PrivateProfile& operator=(const PrivateProfile&) = delete;

private:
    std::string previousPath;
};

// Both helpers have to be started before srand48: one that started later, on its first draw, would
// seed from the clock and undo the given seed.
void seedGenerator(std::optional<long> seed)
{
    if (!seed)
        return;
    RandomUtil::lazyInitialize();
    quenvale::QVRandomHelper::initialize();
    srand48(*seed);
}

Estimate share(long count, long rounds)
{
    if (rounds <= 0)
        return {};
    // The error is that of a binomial share: 250 of 1000 rounds give 0.25 with an error of about
    // 0.0137. A share of 0 or 1 gets an error of 0.
    double p = double(count) / double(rounds);
    return {p, std::sqrt(p * (1 - p) / double(rounds))};
}

// A mean of a per-round value from its sum and sum of squares.
Estimate meanOf(double sum, double squares, long count)
{
    if (count <= 0)
        return {};
    double n = double(count);
    double average = sum / n;
    // With equal values, rounding can bring the variance slightly below 0; the lower limit keeps
    // the root from becoming NaN.
    return {average, std::sqrt(std::max(0.0, squares / n - average * average) / n)};
}

// Coins paid back per coin staked over many gambles: a ratio of two sums, its error by the
// ratio's first-order expansion.
struct GambleTally {
    long gambles = 0;
    long won = 0;
    double staked = 0, stakedSquared = 0, paid = 0, paidSquared = 0, paidTimesStaked = 0;

    void count(int stake, int paidBack)
    {
        gambles += 1;
        won += paidBack > 0;
        staked += stake;
        // One factor is made a double first, since the product of two large int stakes would
        // overflow.
        stakedSquared += double(stake) * stake;
        paid += paidBack;
        paidSquared += double(paidBack) * paidBack;
        paidTimesStaked += double(paidBack) * stake;
    }
    Estimate returned() const
    {
        if (gambles <= 0 || staked <= 0)
            return {};
        double n = double(gambles);
        // Gambles weigh by their stake. Stakes of 10 and 30 that pay back 20 and 0 give 20 / 40 =
        // 0.5; the residual is 400 - 200 + 250 = 450, the same as 15 squared twice, and the error
        // comes to about 0.53.
        double ratio = paid / staked;
        double residual = paidSquared - 2 * ratio * paidTimesStaked + ratio * ratio * stakedSquared;
        double meanStake = staked / n;
        return {ratio, std::sqrt(std::max(0.0, residual / n) / n) / meanStake};
    }
};

struct Tally {
    long rounds = 0;
    double paid = 0;
    double paidSquared = 0;
    double paidCubed = 0;
    double paidFourth = 0;
    long hits = 0, ahead = 0, twice = 0, thrice = 0, small = 0, big = 0;
    std::array<long, RoundSimulation::kRingSize> shown{};
    std::array<double, kBetSlotCount> symbolPaid{}, symbolPaidSquared{};
    GambleTally modest, large;

    // What the round paid through each symbol's squares, from the squares it paid.
    void countSymbols(const Round& round, int stake)
    {
        // Gathered for the whole round before squaring, so that two lucky squares of one symbol
        // enter the sum of squares as one value.
        std::array<double, kBetSlotCount> paid{};
        auto credit = [&round, &paid](int position) {
            // A train that ends at 0 also covers -1 and -2. The remainder of a negative number is
            // negative in C++, so 24 is added: -1 becomes 23.
            int square = (position % 24 + 24) % 24;
            BetSlot slot = betSlotOfSymbolType(Slots::sharedSlots()->getSymbol(square)->getSymbolType());
            if (slot != BetSlotNone)
                paid[size_t(slot - 1)] += round.squarePayout(square);
        };
        int stop = round.getWinIndex();
        // A lucky stop is credited through the squares its run lands on, not through the lucky
        // square itself.
        if (stop == kSmallLuckySquare) {
            credit(round.getSmallLuckyIndex1());
            credit(round.getSmallLuckyIndex2());
        } else if (stop == kBigLuckySquare) {
            for (int i = 0; i < kTrainLength; ++i)
                credit(round.getBigLuckyIndex() - i);
        } else {
            credit(stop);
        }
        for (size_t slot = 0; slot < paid.size(); ++slot) {
            double share = paid[slot] / stake;
            symbolPaid[slot] += share;
            symbolPaidSquared[slot] += share * share;
        }
    }

    void count(const Round& round, int stake)
    {
        countSymbols(round, stake);
        // Held as a double so that the powers up to the fourth cannot overflow an int.
        double coins = round.getWinCoins();
        ahead += coins > stake;
        rounds += 1;
        paid += coins;
        paidSquared += coins * coins;
        paidCubed += coins * coins * coins;
        paidFourth += coins * coins * coins * coins;
        hits += coins > 0;
        // The classes overlap: at a stake of 10, a payout of 10 is a hit but not ahead, 20 is
        // ahead and twice, and 30 counts as thrice as well.
        twice += coins >= 2 * stake;
        thrice += coins >= 3 * stake;
        int stop = round.getWinIndex();
        small += stop == kSmallLuckySquare;
        big += stop == kBigLuckySquare;
        shown[size_t(stop)] += 1;
    }
};

// Needs at least one counted round, since it divides by their number; run checks this first.
void summarise(RoundSimulation& result, const Tally& tally)
{
    double n = double(tally.rounds);
    double mean = tally.paid / n;
    double variance = tally.paidSquared / n - mean * mean;
    result.rtp = {mean / result.stake, std::sqrt(variance / n) / result.stake};
    // The spread's standard error from the payout's fourth central moment.
    double sd = std::sqrt(std::max(0.0, variance));
    // The fourth central moment from the raw powers. For payouts 0 and 2 in equal number the mean
    // is 1, and 8 - 16 + 12 - 3 gives 1.
    double fourth = tally.paidFourth / n - 4 * mean * tally.paidCubed / n + 6 * mean * mean * tally.paidSquared / n -
                    3 * mean * mean * mean * mean;
    // The error of the variance, divided by twice the deviation to carry it over to the root. A
    // deviation of 0 has to be left out of the division.
    double spreadError = sd > 0 ? std::sqrt(std::max(0.0, fourth - variance * variance) / n) / (2 * sd) : 0;
    result.stdDev = {sd, spreadError};
    result.hitFrequency = share(tally.hits, tally.rounds);
    result.moreThanStake = share(tally.ahead, tally.rounds);
    for (size_t slot = 0; slot < result.symbolReturn.size(); ++slot)
        result.symbolReturn[slot] = meanOf(tally.symbolPaid[slot], tally.symbolPaidSquared[slot], tally.rounds);
    result.modestGambles = tally.modest.gambles;
    result.largeGambles = tally.large.gambles;
    result.gambleChanceModest = share(tally.modest.won, tally.modest.gambles);
    result.gambleChanceLarge = share(tally.large.won, tally.large.gambles);
    result.gambleReturnModest = tally.modest.returned();
    result.gambleReturnLarge = tally.large.returned();
    result.atLeastTwice = share(tally.twice, tally.rounds);
    result.atLeastThrice = share(tally.thrice, tally.rounds);
    result.smallLucky = share(tally.small, tally.rounds);
    result.bigLucky = share(tally.big, tally.rounds);
    for (size_t position = 0; position < tally.shown.size(); ++position)
        result.shown[position] = share(tally.shown[position], tally.rounds);
}

// The round's win gambled once; the balance is set so that the stake falls in the class
// asked for.
void gambleWin(Round& round, GameUser* user, bool large, int side, Tally& tally)
{
    // Read before the gamble, which replaces the win with its own result.
    int stake = round.getStakeCoins();
    // A balance equal to the stake puts it far above a third, hence large; against the full
    // balance it is modest.
    user->setCoinsCount(large ? stake : kBalance);
    round.gamble(side);
    round.finishGamble();
    (large ? tally.large : tally.modest).count(stake, round.getWinCoins());
    if (round.getWinCoins() > 0)
        round.collectWin();
}

} // namespace

RoundSimulation RoundSimulation::run(
    const BetPattern& bets, int rateModify, long rounds, std::optional<long> seed, bool gamble)
{
    RoundSimulation result;
    result.gambled = gamble;
    result.rounds = rounds;
    result.stake = bets.total();
    result.rateModify = rateModify;
    result.seed = seed;
    // Has to stand before the first use of the data source. Being declared before the round, it is
    // also destroyed after it.
    PrivateProfile profile;
    GameUser* user = DataSource::sharedDataSource()->getGameUser();
    // Marks the one-time rescue round as used, so that only ordinary rounds are played.
    user->setSaved(true);
    user->setCoinsCount(kBalance);
    seedGenerator(seed);
    Round round;
    // Placed once, coin by coin; the loop below plays on with the same bets.
    for (int slot = 1; slot <= kBetSlotCount; ++slot) {
        for (int coin = 0; coin < bets.bet(slot); ++coin)
            round.bet(slot, false);
    }
    Tally tally;
    for (long n = 0; n < rounds; ++n) {
        // A round moves the modifier on, so it is put back here. The gamble after the round is
        // still played at the moved one.
        user->setRateModify(rateModify);
        user->setCoinsCount(kBalance);
        if (round.play() != Round::PlayOutcome::Started)
            break;
        tally.count(round, result.stake);
        // finishRun comes first in the condition so that it is called whether or not wins are
        // gambled.
        if (round.finishRun() && gamble) {
            // Big and small in turn, and across both stake classes.
            long gambles = tally.modest.gambles + tally.large.gambles;
            // With wins above 20 the cycle is four gambles long: modest on side 1, large on side
            // 1, modest on side 2, large on side 2. A smaller win on a large turn is played as
            // modest.
            bool large = round.getStakeCoins() > kAlwaysModestStake && gambles % 2 == 1;
            gambleWin(round, user, large, (gambles / 2) % 2 == 0 ? 1 : 2, tally);
        } else if (round.getGameState() == GameStateWinPending) {
            round.collectWin();
        }
        // Frees autoreleased objects every 4096 rounds, so that a long run does not pile them up.
        if (n % 4096 == 0)
            engine::AutoreleasePool::getInstance()->drain();
    }
    engine::AutoreleasePool::getInstance()->drain();
    // The rounds really counted, which are fewer than asked if a round did not start.
    result.rounds = tally.rounds;
    if (tally.rounds > 0)
        summarise(result, tally);
    return result;
}
