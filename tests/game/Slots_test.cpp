/*
 * Checks the weighted draw over a ring of 24 squares: a number r from 1 to the total picks the
 * first kind whose running sum reaches r, then one of that kind's squares is picked. The fixture
 * fetches the shared Slots and fixes the seed, so a run repeats its draws. The tests compare
 * running sums, single draws and measured frequencies with literal tables. The weights are state
 * inside Slots: spin rebuilds them from the profile's rate modifier and the small lucky draw
 * reuses what the last spin left, so the order of calls matters.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <map>
#include <set>

#include "ZEVav/QVLanguageHelper.h"
#include "ZEVav/QVLocalizedString.h"
#include "ZEVav/StringTableFixture.h"
#include "data/DataSource.h"
#include "data/GameUser.h"
#include "engine/base/Array.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Integer.h"
#include "engine/base/Log.h"
#include "formats/QVCoder.h"
#include "game/RandomUtil.h"
#include "game/Slots.h"
#include "game/Symbol.h"
#include "support/FreshSingletons.h"

namespace {

// Copies the cumulative weights out as plain ints, entry i being the sum for kinds 1 to i + 1, so
// a result stays as it was when a later spin rebuilds the array.
std::vector<int> runningSums(const Slots* slots)
{
    std::vector<int> sums;
    for (const auto& entry : *slots->getSymbolRandomArray())
        sums.push_back(engine::refCast<engine::Integer>(entry.get())->getValue());
    return sums;
}

// Lists are keyed by the kind's number as decimal text, kind 5 under "5". A kind without a list
// gives an empty vector.
std::vector<int> positionsOf(const Slots* slots, int type)
{
    std::vector<int> positions;
    auto* list = engine::refCast<engine::Array>(slots->getSymbolIndexDict()->objectForKey(std::to_string(type)));
    if (list == nullptr)
        return positions;
    for (const auto& entry : *list)
        positions.push_back(engine::refCast<engine::Integer>(entry.get())->getValue());
    return positions;
}

// Kinds 2, 4, 6, 8, 10, 12 and 14, the seven that share one weight. The upper bound shuts out the
// even kinds 16 and 18, whose weights are fixed.
bool isSmallPrize(SymbolType type)
{
    return type >= SymbolTypeApple3 && type <= SymbolTypeSeven3 && type % 2 == 0;
}

class SlotsTest : public testsupport::FreshSingletonsTest {
protected:
    void SetUp() override
    {
        FreshSingletonsTest::SetUp();
        RandomUtil::lazyInitialize();
        srand48(2024);
        slots = Slots::sharedSlots();
        ASSERT_NE(slots, nullptr);
        // Load the profile now, so whatever its first load logs stays out of the captures.
        DataSource::sharedDataSource();
        quenvale::QVLanguageHelper::setCurrentLanguage(quenvale::kQVLanguageEnglish);
    }
    void TearDown() override { FreshSingletonsTest::TearDown(); }

    // Sets the modifier in the profile because spin reads it from there. The pool is drained after
    // each draw, since no frame loop runs here to do it and one test spins 20000 times per case.
    int spinAt(int rateModify)
    {
        DataSource::sharedDataSource()->getGameUser()->setRateModify(rateModify);
        int position = slots->spin();
        engine::AutoreleasePool::getInstance()->drain();
        return position;
    }

    StringTableFolder folder; // keeps the profile and texts away from real files
    Slots* slots = nullptr;
};

} // namespace

TEST_F(SlotsTest, RingHoldsTheFixedKindsInOrder)
{
    const int expected[Slots::kRingSize] = {3, 5, 16, 15, 1, 2, 7, 9, 10, 17, 1, 4,
                                            3, 5, 14, 13, 1, 8, 7, 12, 11, 18, 1, 6};
    ASSERT_EQ(slots->getSymbolArray()->count(), 24u);
    for (int position = 0; position < Slots::kRingSize; ++position)
        EXPECT_EQ(slots->getSymbol(position)->getSymbolType(), expected[position]) << position;
    EXPECT_EQ(Slots::sharedSlots(), slots);
}

TEST_F(SlotsTest, RecordsThePositionsOfEveryKindInAscendingOrder)
{
    const std::map<int, std::vector<int>> expected = {
        {1, {4, 10, 16, 22}}, {2, {5}},   {3, {0, 12}}, {4, {11}}, {5, {1, 13}}, {6, {23}},
        {7, {6, 18}},         {8, {17}},  {9, {7}},     {10, {8}}, {11, {20}},   {12, {19}},
        {13, {15}},           {14, {14}}, {15, {3}},    {16, {2}}, {17, {9}},    {18, {21}},
    };
    EXPECT_EQ(slots->getSymbolIndexDict()->count(), 18u);
    for (const auto& [type, positions] : expected)
        EXPECT_EQ(positionsOf(slots, type), positions) << type;
}

TEST_F(SlotsTest, StartsWithTheBaseWeights)
{
    // The table in force before any spin. Its steps are the weights: 120, then 210 - 120 = 90,
    // then 60. Small-prize kinds weigh 90 here, except kind 8 with 645 - 520 = 125; the first spin
    // gives all seven one common weight.
    const std::vector<int> base = {120, 210, 270, 360, 390, 480, 520, 645, 675,
                                   765, 785, 875, 890, 980, 985, 997, 1047, 1067};
    EXPECT_EQ(runningSums(slots), base);
}

TEST_F(SlotsTest, AStoredModifierFarAboveTheCapStillDrawsARingSquare)
{
    quenvale::QVCoder* coder = quenvale::QVCoder::create();
    coder->encodeIntForKey(1000, "CoinsCount");
    coder->encodeIntForKey(62, "RateModify");
    GameUser* user = DataSource::sharedDataSource()->getGameUser();
    user->initWithCoder(coder); // read back uncapped, as stored
    ASSERT_EQ(user->getRateModify(), 62);
    // Calls spin directly, since spinAt would first overwrite the stored 62.
    for (int i = 0; i < 200; ++i) {
        int position = slots->spin();
        ASSERT_GE(position, 0);
        ASSERT_LT(position, 24);
    }
    user->setRateModify(0);
}

TEST_F(SlotsTest, SmallPrizeWeightGrowsWithRateModify)
{
    // The total is 402 for the eleven fixed kinds plus seven times the weight: 402 + 7 * 35 = 647,
    // 402 + 7 * 137 = 1361. A modifier of -3 weighs like 0, 17 like 16 and 19 like 18. Seven times
    // the largest weight plus 402 still fits an int.
    const struct {
        int rateModify;
        int weight;
        int total;
    } cases[] = {{0, 35, 647},   {1, 35, 647},   {7, 35, 647},   {8, 36, 654},   {10, 38, 668},
                 {12, 41, 689},  {14, 47, 731},  {16, 60, 822},  {17, 60, 822},  {18, 86, 1004},
                 {19, 86, 1004}, {20, 137, 1361}, {-3, 35, 647},
                 // A damaged save may hold any modifier: the weight saturates, every draw stays valid.
                 {60, 107374217, 751619921}, {62, 107374217, 751619921}, {INT_MAX, 107374217, 751619921}};
    for (const auto& c : cases) {
        EXPECT_EQ(Slots::smallPrizeWeight(c.rateModify), c.weight) << c.rateModify;
        slots->modifySymbolRandom(c.rateModify);
        std::vector<int> sums = runningSums(slots);
        ASSERT_EQ(sums.size(), 18u);
        EXPECT_EQ(sums.back(), c.total) << c.rateModify;
        // Each small-prize kind adds the common weight, the others their fixed weight.
        EXPECT_EQ(sums[1] - sums[0], c.weight);
        EXPECT_EQ(sums[13] - sums[12], c.weight);
        EXPECT_EQ(sums[7] - sums[6], c.weight);
    }
}

TEST_F(SlotsTest, SpinRebuildsTheRunningSumsFromTheProfile)
{
    spinAt(0);
    const std::vector<int> atZero = {120, 155, 215, 250, 280, 315, 355, 390, 420,
                                     455, 475, 510, 525, 560, 565, 577, 627, 647};
    EXPECT_EQ(runningSums(slots), atZero);
    spinAt(20);
    EXPECT_EQ(runningSums(slots).back(), 1361);
    // 19 weighs like 18, so kind 2 ends at 206. Going down from 20 also shows that the sums are
    // rebuilt and not added to the old ones.
    spinAt(19);
    EXPECT_EQ(runningSums(slots)[1], 120 + 86);
}

TEST_F(SlotsTest, DrawAtARunningSumSelectsThatKind)
{
    slots->modifySymbolRandom(0);
    // A running sum is the last number of its kind: 120 still draws kind 1, 121 the next. The two
    // lucky kinds take 578 to 647, so 648 below matches nothing and gets the fallback.
    const struct {
        int r;
        SymbolType type;
    } cases[] = {{1, SymbolTypeApple5},   {120, SymbolTypeApple5}, {121, SymbolTypeApple3},
                 {155, SymbolTypeApple3}, {156, SymbolTypeOrange10}, {577, SymbolTypeBar50},
                 {578, SymbolTypeLuckyAnother2}, {647, SymbolTypeLuckyTrain}};
    for (const auto& c : cases)
        EXPECT_EQ(slots->symbolTypeForRandom(c.r), c.type) << c.r;

    engine::LogCapture capture;
    EXPECT_EQ(slots->symbolTypeForRandom(648), SymbolTypeApple3);
    EXPECT_EQ(capture.getLines(), std::vector<std::string>{"Error: error symbolType!!!!!!!!!!!!!"});
}

TEST_F(SlotsTest, SymbolIndexIsUniformOverTheKindsSquares)
{
    const struct {
        SymbolType type;
        std::set<int> positions;
    } cases[] = {{SymbolTypeBar120, {3}},
                 {SymbolTypeLuckyAnother2, {9}},
                 {SymbolTypeLuckyTrain, {21}},
                 {SymbolTypeApple5, {4, 10, 16, 22}},
                 {SymbolTypeOrange10, {0, 12}}};
    for (const auto& c : cases) {
        std::map<int, int> counts;
        for (int i = 0; i < 4000; ++i)
            ++counts[slots->getSymbolIndex(c.type)];
        std::set<int> seen;
        for (const auto& [position, count] : counts) {
            seen.insert(position);
            // A kind with four squares expects 1000 hits on each, give or take 200; a kind with
            // one square must get all 4000.
            EXPECT_NEAR(count, 4000.0 / c.positions.size(), 4000.0 * 0.05) << c.type << " at " << position;
        }
        EXPECT_EQ(seen, c.positions) << c.type;
    }
}

TEST_F(SlotsTest, SymbolIndexOfAKindWithoutSquaresLogsAndGivesZero)
{
    engine::LogCapture capture;
    // 0 is also a real square, so only the log line tells this failure from a normal answer.
    EXPECT_EQ(slots->getSymbolIndex(SymbolTypeNone), 0);
    EXPECT_EQ(slots->getSymbolIndex(static_cast<SymbolType>(19)), 0);
    EXPECT_EQ(capture.countContaining("Error:array is NULL!!!!!!!!!!!!!!"), 2u);
}

TEST_F(SlotsTest, SpinReportsAPositionOutsideTheRing)
{
    // Damage every kind's position list for one spin, then put the lists back.
    engine::Dictionary* positions = slots->getSymbolIndexDict();
    // Holds each original list while the dictionary drops it, and across the pool drain inside
    // spinAt, so that it can be put back.
    std::vector<engine::RefPtr<engine::Ref>> saved;
    for (int type = 1; type <= kSymbolTypeCount; ++type) {
        std::string key = std::to_string(type);
        saved.emplace_back(positions->objectForKey(key));
        // Whatever kind is drawn, its only square is now 24, one past the last, so the result
        // doesn't depend on the draw.
        engine::Array* damaged = engine::Array::create();
        damaged->addObject(engine::Integer::create(24));
        positions->setObject(damaged, key);
    }
    engine::LogCapture capture;
    int position = spinAt(0);
    for (int type = 1; type <= kSymbolTypeCount; ++type)
        positions->setObject(saved[type - 1].get(), std::to_string(type));

    EXPECT_EQ(position, 24);
    EXPECT_EQ(capture.getLines(), std::vector<std::string>{"Error: randomSymbolIndex is incorrect!!!!!!!!"});
    EXPECT_EQ(positionsOf(slots, SymbolTypeApple5), (std::vector<int>{4, 10, 16, 22}));
}

TEST_F(SlotsTest, SpinStopsOnSquaresWithTheirWeightedChance)
{
    // 245 is 7 * 35 and 959 is 7 * 137, the small-prize weights. The two lucky kinds keep 50 + 20
    // = 70, so their chance falls from about 10.8 to 5.1 per cent as the total grows.
    const struct {
        int rateModify;
        double smallPrizeChance;
        double luckyChance;
    } cases[] = {{0, 245.0 / 647, 70.0 / 647}, {20, 959.0 / 1361, 70.0 / 1361}};
    for (const auto& c : cases) {
        const int draws = 20000;
        int smallPrizes = 0, lucky = 0;
        std::set<int> seen;
        for (int i = 0; i < draws; ++i) {
            int position = spinAt(c.rateModify);
            ASSERT_TRUE(position >= 0 && position < Slots::kRingSize) << position;
            seen.insert(position);
            SymbolType type = slots->getSymbol(position)->getSymbolType();
            smallPrizes += isSmallPrize(type) ? 1 : 0;
            lucky += (position == 9 || position == 21) ? 1 : 0;
        }
        // The rarest kind weighs 5 of 1361, about 73 hits in 20000 draws, so a missing square is
        // hardly bad luck.
        EXPECT_EQ(seen.size(), 24u) << c.rateModify;
        EXPECT_NEAR(smallPrizes / double(draws), c.smallPrizeChance, 0.015) << c.rateModify;
        EXPECT_NEAR(lucky / double(draws), c.luckyChance, 0.01) << c.rateModify;
    }
}

TEST_F(SlotsTest, SmallLuckyNeverLandsOnLuckySquares)
{
    spinAt(20);
    std::set<int> seen;
    {
        engine::LogCapture capture;
        for (int i = 0; i < 5000; ++i)
            seen.insert(slots->spinForSmallLucky());
    }
    EXPECT_EQ(seen.count(9), 0u);
    EXPECT_EQ(seen.count(21), 0u);
    EXPECT_EQ(seen.size(), 22u);
}

TEST_F(SlotsTest, SmallLuckyUsesTheLastSpinsWeightsAndLogsItsDraw)
{
    folder.writeTable("Text/UIText.plist", {{"Bar120", StringTableFolder::both("Big Bar", "大BAR")}});
    spinAt(0);
    engine::LogCapture capture;
    int position = slots->spinForSmallLucky();
    const std::vector<std::string>& lines = capture.getLines();
    ASSERT_EQ(lines.size(), 5u);
    // The 647 of a spin at modifier 0, less the 70 of the two lucky kinds.
    EXPECT_EQ(lines[0], "totalRandom:577");
    ASSERT_EQ(lines[1].rfind("Spin Random:", 0), 0u);
    int r = std::atoi(lines[1].c_str() + 12);
    EXPECT_TRUE(r >= 1 && r <= 577) << r;
    EXPECT_EQ(lines[2], "RandomSymbolIndex:" + std::to_string(position));
    // Repeats the lookup with the logged number, which works because the sums haven't changed
    // since the draw.
    SymbolType type = slots->symbolTypeForRandom(r);
    EXPECT_EQ(lines[3], "RandomSymbolType:" + std::to_string(type));
    EXPECT_EQ(slots->getSymbol(position)->getSymbolType(), type);
    std::string expectedName = type == SymbolTypeBar120 ? "Big Bar" : "";
    EXPECT_EQ(lines[4], "RandomSymbolName:" + expectedName);
}

TEST_F(SlotsTest, BigLuckyTrainNeverCoversALuckySquare)
{
    // A hundred draws per unit of the total weight 178: end 14 expects 2200 hits, end 3 expects
    // 300.
    const int draws = 17800;
    std::map<int, int> counts;
    for (int i = 0; i < draws; ++i)
        ++counts[slots->spinForBigLucky()];
    for (const auto& [end, count] : counts) {
        EXPECT_TRUE(end >= 0 && end <= 20) << end;
        // Ends 9 to 11 and 21 to 23 are those where the end or one of the two squares before it is
        // square 9 or 21.
        EXPECT_TRUE(end < 9 || end > 11) << end;
    }
    EXPECT_NEAR(counts[14] / double(draws), 22.0 / 178, 0.01);
    EXPECT_NEAR(counts[3] / double(draws), 3.0 / 178, 0.005);
}

TEST_F(SlotsTest, BigLuckyDrawAtARunningSumSelectsThatEnd)
{
    // End 0 owns 1 to 12, end 14 owns 91 to 112. End 8 closes at 76 and 77 goes straight to end
    // 12, as the ends between have no share. 179 is past the total and gives end 0.
    const struct {
        int r;
        int end;
    } cases[] = {{1, 0}, {12, 0}, {13, 1}, {76, 8}, {77, 12}, {90, 13}, {91, 14}, {112, 14}, {178, 20}, {179, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(Slots::bigLuckyIndexForRandom(c.r), c.end) << c.r;
}

TEST_F(SlotsTest, ExtraBonusOfAnOrdinaryRoundIsNone)
{
    EXPECT_EQ(slots->spinForExtraBonus(), ExtraBonusNone);
}
