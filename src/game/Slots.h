// Slots: the process-wide slot engine. It owns the ring of 24 squares and makes every
// random draw of a round: where the light stops, the extra squares of a small lucky run,
// the end of a big lucky train. The main draw is weighted per kind, and the small (x3)
// prizes weigh more as the profile's odds modifier RateModify grows. It never touches
// bets or coins.
#pragma once

#include <array>

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "game/ExtraBonusType.h"
#include "game/SymbolType.h"

namespace engine {
class Array;
class Dictionary;
}
class Symbol;

class Slots : public engine::Ref {
public:
    static constexpr int kRingSize = 24;
    using KindWeights = std::array<int, kSymbolTypeCount>;

    /// The singleton, created on first use; null should its initialisation fail.
    static Slots* sharedSlots();
    /// Drops the instance; the next sharedSlots() builds the base weights afresh.
    static void purgeSharedSlots();
    ~Slots() override;

    bool init();
    /// Running sums of the base weights, once.
    void initSymbolRandom();
    /// The ring and the positions of each kind, once.
    void initSymbolArray();
    /// Appends a square of the kind to the ring and records its position.
    void createSymbol(SymbolType type);

    /// The square at a ring position, 0 to 23 (callers reduce modulo 24).
    Symbol* getSymbol(int index) const;
    /// A uniformly chosen ring position of the kind; 0 (and a log line) when it has none.
    int getSymbolIndex(SymbolType type) const;

    /// Rebuilds the running sums from the profile's RateModify.
    void modifySymbolRandom();
    /// Rebuilds the running sums of the spin weights for that RateModify.
    void modifySymbolRandom(int rateModify);

    /// The main draw of a round: the ring position where the light stops.
    int spin();
    /// One prize square (never a lucky one) for a small lucky run, weighted as the last spin.
    int spinForSmallLucky();
    /// The end position (0 to 20) of a big lucky train; a train never covers a lucky square.
    int spinForBigLucky();
    /// Always ExtraBonusNone: settlement chooses the other values itself.
    ExtraBonusType spinForExtraBonus();

    /// The kind whose running sum is the first to reach r (1 to the total weight); kind 2
    /// (and a log line) when r is beyond the total.
    SymbolType symbolTypeForRandom(int r) const;
    /// The common spin weight of the seven small-prize kinds: 2^(rateModify / 2) / 10 + 35.
    static int smallPrizeWeight(int rateModify);
    static KindWeights spinWeights(int rateModify);
    /// The train end whose running sum is the first to reach r (1 to 178); 0 beyond.
    static int bigLuckyIndexForRandom(int r);
    /// The sum of the train end weights: a train's draw is r from 1 to this.
    static int bigLuckyTotalWeight();

    engine::Array* getSymbolArray() const { return symbolArray.get(); }
    engine::Dictionary* getSymbolIndexDict() const { return symbolIndexDict.get(); }
    /// 18 Integer objects: entry t-1 is the sum of the weights of kinds 1 to t.
    engine::Array* getSymbolRandomArray() const { return symbolRandomArray.get(); }

private:
    Slots() = default;

    void fillRunningSums(const KindWeights& weights);
    int runningSumAt(size_t index) const;
    int checkedSymbolIndex(SymbolType type) const;

    engine::RefPtr<engine::Array> symbolArray;
    engine::RefPtr<engine::Dictionary> symbolIndexDict;
    engine::RefPtr<engine::Array> symbolRandomArray;
};
