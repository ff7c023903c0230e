/*
 * Holds the ring of 24 squares and picks weighted stops on it. A spin rebuilds the running sums
 * from the profile's modifier, draws a number up to their total, takes the first kind whose sum
 * reaches it and then one of that kind's positions. The small lucky draw reuses those sums, while
 * the train draws its end position from a fixed table. One shared instance is created on first use
 * and let go by purgeSharedSlots.
 */
#include "game/Slots.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "data/DataSource.h"
#include "data/GameUser.h"
#include "engine/base/Array.h"
#include "engine/base/Assert.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Integer.h"
#include "engine/base/Log.h"
#include "engine/base/String.h"
#include "game/Symbol.h"
#include "game/RandomUtil.h"

namespace {

constexpr int kMaxWeightExponent = 30;

// In force from init until the first spin replaces them. Entry i belongs to kind i + 1, here and
// in the table below.
constexpr Slots::KindWeights kBaseWeights = {120, 90, 60, 90, 30, 90, 40, 125, 30,
                                             90,  20, 90, 15, 90, 5,  12, 50,  20};

// Spin weights of the kinds whose weight never changes; the small-prize kinds (even, 2
// to 14) get the common weight instead.
constexpr Slots::KindWeights kFixedSpinWeights = {120, 0, 60, 0, 30, 0, 40, 0, 30,
                                                  0,   20, 0, 15, 0, 5, 12, 50, 20};

// The index is the board position. The train table and Round both count on the lucky kinds
// standing at 9 and 21.
constexpr SymbolType kRing[Slots::kRingSize] = {
    SymbolTypeOrange10, SymbolTypeRing20,  SymbolTypeBar50,   SymbolTypeBar120,
    SymbolTypeApple5,   SymbolTypeApple3,  SymbolTypePear15,  SymbolTypeMelon20,
    SymbolTypeMelon3,   SymbolTypeLuckyAnother2, SymbolTypeApple5, SymbolTypeOrange3,
    SymbolTypeOrange10, SymbolTypeRing20,  SymbolTypeSeven3,  SymbolTypeSeven40,
    SymbolTypeApple5,   SymbolTypePear3,   SymbolTypePear15,  SymbolTypeStar3,
    SymbolTypeStar30,   SymbolTypeLuckyTrain, SymbolTypeApple5, SymbolTypeRing3,
};

// Running sums per train end 0 to 20. Ends 9 to 11 weigh nothing and 21 to 23 are not
// listed, so the three squares of a train never include position 9 or 21.
constexpr int kBigLuckySums[21] = {12, 24, 30, 33, 36, 40, 52, 64, 76, 76, 76,
                                   76, 88, 90, 112, 118, 130, 142, 154, 166, 178};

std::string kindKey(int type)
{
    return std::to_string(type);
}

} // namespace

Slots::~Slots() = default;

namespace {
Slots* instance = nullptr;
}

Slots* Slots::sharedSlots()
{
    if (instance == nullptr) {
        instance = new Slots();
        // If init fails, the instance is released and null is returned, so the next call tries
        // again.
        if (!instance->init()) {
            instance->release();
            instance = nullptr;
        }
    }
    return instance;
}

void Slots::purgeSharedSlots()
{
    if (instance)
        instance->release();
    instance = nullptr;
}

bool Slots::init()
{
    initSymbolRandom();
    initSymbolArray();
    return true;
}

void Slots::initSymbolRandom()
{
    if (symbolRandomArray)
        return;
    symbolRandomArray.reset(engine::Array::createWithCapacity(kSymbolTypeCount));
    fillRunningSums(kBaseWeights);
}

void Slots::initSymbolArray()
{
    if (symbolArray)
        return;
    symbolArray.reset(engine::Array::createWithCapacity(kRingSize));
    symbolIndexDict.reset(engine::Dictionary::create());
    for (SymbolType type : kRing)
        createSymbol(type);
}

// Appends the square and files its position under its kind, so a kind can be turned into its
// places: SymbolTypeApple5 collects 4, 10, 16 and 22.
void Slots::createSymbol(SymbolType type)
{
    symbolArray->addObject(Symbol::createWithType(type));
    std::string key = kindKey(type);
    auto* positions = engine::refCast<engine::Array>(symbolIndexDict->objectForKey(key));
    if (positions == nullptr) {
        positions = engine::Array::create();
        symbolIndexDict->setObject(positions, key);
    }
    // Relies on the symbol having been appended above: count() - 1 is then its position.
    positions->addObject(engine::Integer::create(static_cast<int>(symbolArray->count()) - 1));
}

Symbol* Slots::getSymbol(int index) const
{
    ENGINE_ASSERT(index >= 0 && index < kRingSize);
    int position = ((index % kRingSize) + kRingSize) % kRingSize;
    return engine::refCast<Symbol>(symbolArray->objectAtIndex(static_cast<size_t>(position)));
}

// Picks evenly among the kind's positions, so a weight belongs to the kind and is shared by its
// squares. SymbolTypeOrange10 stops at 0 or 12 with equal chance.
int Slots::getSymbolIndex(SymbolType type) const
{
    auto* positions = engine::refCast<engine::Array>(symbolIndexDict->objectForKey(kindKey(type)));
    if (positions == nullptr || positions->count() == 0) {
        engine::log("Error:array is NULL!!!!!!!!!!!!!!");
        // An unknown kind falls back to position 0, which is also a real square.
        return 0;
    }
    int entry = RandomUtil::randomRangeInt(0, static_cast<int>(positions->count()) - 1);
    auto* position = engine::refCast<engine::Integer>(positions->objectAtIndex(static_cast<size_t>(entry)));
    return position ? position->getValue() : 0;
}

int Slots::smallPrizeWeight(int rateModify)
{
    // The modifier is read back from the save uncapped: past 2^30 the power no longer fits
    // an int, so it saturates there (seven kinds of it still sum within an int).
    int exponent = std::min(rateModify / 2, kMaxWeightExponent);
    auto power = static_cast<int>(std::pow(2.0, exponent));
    // Grows slowly at first: a modifier of 0 gives 1 / 10 + 35 = 35, and 10 gives 32 / 10 + 35 =
    // 38.
    return power / 10 + 35;
}

Slots::KindWeights Slots::spinWeights(int rateModify)
{
    KindWeights weights = kFixedSpinWeights;
    int common = smallPrizeWeight(rateModify);
    // Steps over the even kinds. At modifier 0 the seven of them add 7 * 35 = 245 to the fixed
    // 402, for a total of 647; a rising modifier makes small prizes more frequent.
    for (int type = SymbolTypeApple3; type <= SymbolTypeSeven3; type += 2)
        weights[type - 1] = common;
    return weights;
}

void Slots::modifySymbolRandom()
{
    modifySymbolRandom(DataSource::sharedDataSource()->getGameUser()->getRateModify());
}

void Slots::modifySymbolRandom(int rateModify)
{
    fillRunningSums(spinWeights(rateModify));
}

// Stores cumulative sums, so entry i is the highest number that still selects kind i + 1. The old
// sums must go first, because the lookup takes an entry's place as its kind.
void Slots::fillRunningSums(const KindWeights& weights)
{
    symbolRandomArray->removeAllObjects();
    int sum = 0;
    for (int weight : weights) {
        sum += weight;
        symbolRandomArray->addObject(engine::Integer::create(sum));
    }
}

int Slots::runningSumAt(size_t index) const
{
    auto* sum = engine::refCast<engine::Integer>(symbolRandomArray->objectAtIndex(index));
    return sum ? sum->getValue() : 0;
}

// Expects r from 1 to the total, which gives each kind as many numbers as its weight. At modifier
// 0, 1 to 120 select kind 1, 121 to 155 kind 2 and 156 to 215 kind 3.
SymbolType Slots::symbolTypeForRandom(int r) const
{
    for (size_t i = 0; i < symbolRandomArray->count(); ++i) {
        if (runningSumAt(i) >= r)
            return static_cast<SymbolType>(i + 1);
    }
    engine::log("Error: error symbolType!!!!!!!!!!!!!");
    return SymbolTypeApple3;
}

int Slots::checkedSymbolIndex(SymbolType type) const
{
    int position = getSymbolIndex(type);
    if (position < 0 || position >= static_cast<int>(symbolArray->count()))
        engine::log("Error: randomSymbolIndex is incorrect!!!!!!!!");
    return position;
}

int Slots::spin()
{
    // Rebuilt for each spin because the modifier changes from round to round.
    modifySymbolRandom();
    int total = runningSumAt(symbolRandomArray->count() - 1);
    int r = RandomUtil::randomRangeInt(1, total);
    return checkedSymbolIndex(symbolTypeForRandom(r));
}

// Keeps the sums as the last spin left them, even though the modifier may have risen since. At
// modifier 0 the range ends at 647 - 50 - 20 = 577.
int Slots::spinForSmallLucky()
{
    // The sum up to kind 16 leaves both lucky kinds out of the draw.
    int total = runningSumAt(symbolRandomArray->count() - 3);
    engine::log("totalRandom:%d", total);
    int r = RandomUtil::randomRangeInt(1, total);
    SymbolType type = symbolTypeForRandom(r);
    int position = checkedSymbolIndex(type);
    engine::log("Spin Random:%d", r);
    engine::log("RandomSymbolIndex:%d", position);
    engine::log("RandomSymbolType:%d", static_cast<int>(type));
    // Created just to log its name; the returned position does not depend on it.
    Symbol* symbol = Symbol::createWithType(type);
    engine::String* name = symbol ? symbol->getSymbolName() : nullptr;
    engine::log("RandomSymbolName:%s", name ? name->getCString() : "");
    return position;
}

// Takes the first end whose sum reaches r: 12 gives 0, 13 gives 1 and 76 gives 8. 77 skips to 12,
// because ends 9 to 11 repeat the sum 76.
int Slots::bigLuckyIndexForRandom(int r)
{
    for (int end = 0; end < 21; ++end) {
        if (kBigLuckySums[end] >= r)
            return end;
    }
    return 0;
}

int Slots::bigLuckyTotalWeight()
{
    // The last running sum doubles as the total, so the table must stay in ascending order.
    return kBigLuckySums[20];
}

int Slots::spinForBigLucky()
{
    return bigLuckyIndexForRandom(RandomUtil::randomRangeInt(1, bigLuckyTotalWeight()));
}

ExtraBonusType Slots::spinForExtraBonus()
{
    return ExtraBonusNone;
}
