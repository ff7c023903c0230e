#include "RoundOdds.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "DrawChances.h"
#include "engine/base/Array.h"
#include "engine/base/Assert.h"
#include "engine/base/Integer.h"
#include "game/Slots.h"
#include "game/Symbol.h"
#include "data/EconomyConstants.h"
#include "game/Round.h"

namespace {

constexpr int kSmallLuckySquare = 9;
constexpr int kBigLuckySquare = 21;
constexpr int kTrainLength = 3;

// The near-miss tests of a losing round, in the order the play screen runs them: a test
// is skipped when its slot has a bet, and otherwise passes on a fresh draw below its
// limit (the Apple test passes without a draw). The first pass moves the light.
struct NearMissTest {
    BetSlot slot;
    float limit;
    SymbolType kind;
    bool draws;
};
constexpr NearMissTest kNearMissTests[] = {
    {BetSlotBar, 0.04f, SymbolTypeBar120, true},     {BetSlotBar, 0.1f, SymbolTypeBar50, true},
    {BetSlotSeven, 0.125f, SymbolTypeSeven40, true}, {BetSlotStar, 0.167f, SymbolTypeStar30, true},
    {BetSlotMelon, 0.25f, SymbolTypeMelon20, true},  {BetSlotRing, 0.25f, SymbolTypeRing20, true},
    {BetSlotPear, 0.33f, SymbolTypePear15, true},    {BetSlotOrange, 0.5f, SymbolTypeOrange10, true},
    {BetSlotApple, 1.0f, SymbolTypeApple5, false},
};
constexpr float kNearMissGate = 0.5f;

// The squares whose pay the special runs pay instead of the round's win.
const std::vector<SymbolType> kSpecialRunSquares[3] = {
    {SymbolTypeSeven40, SymbolTypeStar30, SymbolTypeMelon20},
    {SymbolTypeRing20, SymbolTypePear15, SymbolTypeOrange10},
    {SymbolTypeApple5, SymbolTypeApple5, SymbolTypeApple5, SymbolTypeApple5},
};

using PositionChances = std::array<double, RoundOdds::kRingSize>;

// The two-sided normal quantiles of the return bands.
constexpr double kNormal90 = 1.6448536269514722;
constexpr double kNormal95 = 1.959963984540054;

// The ring as the slot engine holds it, with what each square pays at the pattern.
struct Board {
    std::array<SymbolType, RoundOdds::kRingSize> kinds{};
    std::array<int, RoundOdds::kRingSize> pays{};
    std::array<std::vector<int>, kSymbolTypeCount + 1> positionsOfKind;

    int pay(int position) const { return pays[size_t(ring(position))]; }
    SymbolType kind(int position) const { return kinds[size_t(ring(position))]; }
    static int ring(int position) { return ((position % 24) + 24) % 24; }
};

// The share of the return that a square paid with this chance adds to its symbol.
void creditSymbol(RoundOdds& odds, const Board& board, int position, double chance)
{
    BetSlot slot = betSlotOfSymbolType(board.kind(position));
    if (slot != BetSlotNone)
        odds.symbolReturn[size_t(slot - 1)] += chance * board.pay(position);
}

int rewardOfKind(SymbolType kind, const BetPattern& bets)
{
    Symbol symbol;
    symbol.setSymbolType(kind);
    return symbol.getSymbolReward() * bets.bet(betSlotOfSymbolType(kind));
}

Board readBoard(const BetPattern& bets)
{
    Board board;
    Slots* slots = Slots::sharedSlots();
    for (int position = 0; position < RoundOdds::kRingSize; ++position) {
        SymbolType kind = slots->getSymbol(position)->getSymbolType();
        board.kinds[position] = kind;
        board.pays[position] = rewardOfKind(kind, bets);
        board.positionsOfKind[kind].push_back(position);
    }
    return board;
}

int runningSum(size_t index)
{
    auto* sum = engine::refCast<engine::Integer>(Slots::sharedSlots()->getSymbolRandomArray()->objectAtIndex(index));
    return sum ? sum->getValue() : 0;
}

// Where a draw of r from 1 to total (through the slot engine's kind look-up, then a
// uniform square of that kind) stops.
PositionChances drawnSquares(const Board& board, int total)
{
    Slots* slots = Slots::sharedSlots();
    std::array<double, kSymbolTypeCount + 1> kindChance{};
    for (int r = 1; r <= total; ++r)
        kindChance[slots->symbolTypeForRandom(r)] += DrawChances::rangeChance(total, r - 1);
    PositionChances chances{};
    for (int kind = 1; kind <= kSymbolTypeCount; ++kind) {
        const std::vector<int>& positions = board.positionsOfKind[kind];
        for (size_t entry = 0; entry < positions.size(); ++entry)
            chances[positions[entry]] += kindChance[kind] * DrawChances::rangeChance(int(positions.size()), int(entry));
    }
    return chances;
}

// A small lucky square drawn again until it lies on its side of the ring (9 to 21 or not).
PositionChances onSide(const PositionChances& chances, bool luckySide)
{
    PositionChances side{};
    double mass = 0;
    for (int position = 0; position < RoundOdds::kRingSize; ++position) {
        bool inside = position >= kSmallLuckySquare && position <= kBigLuckySquare;
        if (inside == luckySide) {
            side[position] = chances[position];
            mass += chances[position];
        }
    }
    for (double& chance : side)
        chance = mass > 0 ? chance / mass : 0;
    return side;
}

std::array<double, kBigLuckySquare> trainEnds()
{
    std::array<double, kBigLuckySquare> ends{};
    int total = Slots::bigLuckyTotalWeight();
    for (int r = 1; r <= total; ++r)
        ends[Slots::bigLuckyIndexForRandom(r)] += DrawChances::rangeChance(total, r - 1);
    return ends;
}

// Where the near-miss replacement moves a losing stop, and how often it moves it at all.
struct NearMissMoves {
    PositionChances to{};
    double moved = 0;
};

NearMissMoves nearMissMoves(const Board& board, const BetPattern& bets)
{
    NearMissMoves moves;
    double reach = DrawChances::belowChance(kNearMissGate);
    for (const NearMissTest& test : kNearMissTests) {
        if (bets.bet(test.slot) != 0)
            continue;
        double pass = test.draws ? DrawChances::belowChance(test.limit) : 1.0;
        const std::vector<int>& positions = board.positionsOfKind[test.kind];
        for (size_t entry = 0; entry < positions.size(); ++entry)
            moves.to[positions[entry]] += reach * pass * DrawChances::rangeChance(int(positions.size()), int(entry));
        moves.moved += reach * pass;
        reach *= 1 - pass;
    }
    return moves;
}

void addPayout(RoundOdds& odds, int coins, double chance, RunOdds* run = nullptr)
{
    if (chance == 0)
        return;
    odds.payouts[coins] += chance;
    if (run)
        run->contribution += chance * coins;
}

void addSmallLuckyRun(RoundOdds& odds, const Board& board, double chance)
{
    // The extra squares come from the weights of the main draw, without the lucky kinds.
    int total = runningSum(kSymbolTypeCount - 3);
    PositionChances drawn = drawnSquares(board, total);
    PositionChances first = onSide(drawn, true);
    PositionChances second = onSide(drawn, false);
    for (int one = 0; one < RoundOdds::kRingSize; ++one) {
        for (int two = 0; two < RoundOdds::kRingSize; ++two)
            addPayout(odds, board.pay(one) + board.pay(two), chance * first[one] * second[two], &odds.smallLucky);
        // Each side's squares are drawn apart, so each pays with its own side's chance.
        creditSymbol(odds, board, one, chance * first[one]);
        creditSymbol(odds, board, one, chance * second[one]);
    }
    odds.smallLucky.probability += chance;
}

void addBigLuckyRun(RoundOdds& odds, const Board& board, double chance)
{
    std::array<double, kBigLuckySquare> ends = trainEnds();
    for (int end = 0; end < kBigLuckySquare; ++end) {
        int coins = 0;
        for (int i = 0; i < kTrainLength; ++i) {
            coins += board.pay(end - i + 24);
            creditSymbol(odds, board, end - i + 24, chance * ends[end]);
        }
        addPayout(odds, coins, chance * ends[end], &odds.bigLucky);
    }
    odds.bigLucky.probability += chance;
}

// A stop that pays nothing: the near-miss may move the light, and a lucky stop that stays
// runs its lucky run.
void addLosingStop(RoundOdds& odds, const Board& board, const NearMissMoves& moves, int position, double chance)
{
    for (int to = 0; to < RoundOdds::kRingSize; ++to)
        odds.squares[to].shown += chance * moves.to[to];
    addPayout(odds, 0, chance * moves.moved);
    double stays = chance * (1 - moves.moved);
    odds.squares[position].shown += stays;
    if (position == kSmallLuckySquare)
        addSmallLuckyRun(odds, board, stays);
    else if (position == kBigLuckySquare)
        addBigLuckyRun(odds, board, stays);
    else
        addPayout(odds, 0, stays);
}

// A sum of chances that may pass 1 in its last bit.
double share(double chance)
{
    return std::clamp(chance, 0.0, 1.0);
}

void addBands(RoundOdds& odds)
{
    double perRound = odds.stdDev / odds.stake;
    odds.volatilityIndex = kNormal90 * perRound;
    for (size_t i = 0; i < odds.bands.size(); ++i) {
        RoundOdds::ReturnBand& band = odds.bands[i];
        band.rounds = RoundOdds::kBandRounds[i];
        double spread = perRound / std::sqrt(double(band.rounds));
        band.low90 = std::max(0.0, odds.rtp - kNormal90 * spread);
        band.high90 = odds.rtp + kNormal90 * spread;
        band.low95 = std::max(0.0, odds.rtp - kNormal95 * spread);
        band.high95 = odds.rtp + kNormal95 * spread;
    }
}

void summarise(RoundOdds& odds)
{
    double mean = 0;
    double square = 0;
    for (const auto& [coins, chance] : odds.payouts) {
        mean += chance * coins;
        square += chance * double(coins) * coins;
        if (coins > 0)
            odds.hitFrequency += chance;
        if (coins > odds.stake)
            odds.moreThanStake += chance;
        if (coins >= 2 * odds.stake)
            odds.atLeastTwice += chance;
        if (coins >= 3 * odds.stake)
            odds.atLeastThrice += chance;
        if (chance > 0 && coins >= odds.maxWin) {
            odds.maxWin = coins;
            odds.maxWinChance = chance;
        }
    }
    for (double* chance : {&odds.hitFrequency, &odds.moreThanStake, &odds.atLeastTwice, &odds.atLeastThrice})
        *chance = share(*chance);
    odds.expectedPayout = mean;
    ENGINE_ASSERT(odds.stake > 0);
    if (odds.stake <= 0)
        return;
    odds.rtp = mean / odds.stake;
    odds.stdDev = std::sqrt(std::max(0.0, square - mean * mean));
    for (SquareOdds& square : odds.squares)
        square.contribution /= odds.stake;
    odds.smallLucky.contribution /= odds.stake;
    odds.bigLucky.contribution /= odds.stake;
    for (double& symbol : odds.symbolReturn)
        symbol /= odds.stake;
    addBands(odds);
}

void addRescue(RoundOdds& odds, const Board& board)
{
    odds.rescuePayout = board.pay(board.positionsOfKind[SymbolTypeBar120].front());
    for (int k = ExtraBonusDaSanYuan; k <= ExtraBonusDaSiXi && odds.rescuePayout == 0; ++k) {
        odds.rescueSpecial = ExtraBonusType(k);
        for (SymbolType kind : kSpecialRunSquares[k - 1])
            odds.rescuePayout += rewardOfKind(kind, odds.bets);
    }
}

void addGamble(RoundOdds& odds)
{
    odds.gambleModifier = std::min(odds.rateModify + 1, economy::kRateModifyCap);
    // A stake of 1 from a balance of 100 is modest; 100 from 100 is not.
    odds.gambleChanceModest = DrawChances::belowChance(Round::gambleChanceFor(1, 100, odds.gambleModifier));
    odds.gambleChanceLarge = DrawChances::belowChance(Round::gambleChanceFor(100, 100, odds.gambleModifier));
}

} // namespace

RoundOdds RoundOdds::compute(const BetPattern& bets, int rateModify)
{
    RoundOdds odds;
    odds.bets = bets;
    odds.rateModify = rateModify;
    odds.stake = bets.total();
    Board board = readBoard(bets);
    Slots::sharedSlots()->modifySymbolRandom(rateModify);
    PositionChances stops = drawnSquares(board, runningSum(kSymbolTypeCount - 1));
    NearMissMoves moves = nearMissMoves(board, bets);
    for (int position = 0; position < kRingSize; ++position) {
        SquareOdds& square = odds.squares[position];
        square.position = position;
        square.kind = board.kinds[position];
        square.pay = board.pays[position];
        square.drawn = stops[position];
        if (square.pay > 0) {
            addPayout(odds, square.pay, square.drawn);
            square.shown += square.drawn;
            square.contribution = square.drawn * square.pay;
            creditSymbol(odds, board, position, square.drawn);
        } else {
            addLosingStop(odds, board, moves, position, square.drawn);
        }
        odds.nearMiss += square.pay > 0 ? 0 : square.drawn * moves.moved;
    }
    summarise(odds);
    addRescue(odds, board);
    addGamble(odds);
    return odds;
}
