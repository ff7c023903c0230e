// Easings: each curve's shape, and exact ends so eased moves land on target.
#include <functional>

#include <ostream>

#include "ActionTestSupport.h"
#include "engine/base/Assert.h"
#include "engine/actions/EaseBackIn.h"
#include "engine/actions/EaseBackOut.h"
#include "engine/actions/EaseExponentialIn.h"
#include "engine/actions/EaseExponentialOut.h"
#include "engine/actions/EaseIn.h"
#include "engine/actions/EaseOut.h"
#include "engine/actions/EaseSineIn.h"
#include "engine/actions/EaseSineInOut.h"
#include "engine/actions/EaseSineOut.h"
#include "engine/actions/MoveTo.h"

using namespace engine;

namespace {

struct EaseCase {
    const char* name;
    // A std::function rather than a plain create pointer, so that curves which also need a rate,
    // such as EaseIn with 2, fit the same one-argument shape.
    std::function<ActionInterval*(ActionInterval*)> wrap;
    // Position (of 0 to 100) after a quarter, half and three quarters of the time.
    float quarter, half, threeQuarters;
};

// The power curves can be checked by hand: RateIn gives 0.25 squared = 0.0625, so 6.25 of 100, and
// RateOut gives 0.25 to the power 1/3.2 = 0.648, so 64.8. The Back rows leave the 0 to 100 range
// on purpose: BackIn first pulls back below 0, BackOut overshoots past 100.
const EaseCase kEases[] = {
    {"BackIn", [](ActionInterval* a) { return EaseBackIn::create(a); }, -6.4f, -8.8f, 18.3f},
    {"BackOut", [](ActionInterval* a) { return EaseBackOut::create(a); }, 81.7f, 108.8f, 106.4f},
    {"ExponentialIn", [](ActionInterval* a) { return EaseExponentialIn::create(a); }, 0.55f, 3.125f, 17.7f},
    {"ExponentialOut", [](ActionInterval* a) { return EaseExponentialOut::create(a); }, 82.3f, 96.9f, 99.45f},
    {"SineIn", [](ActionInterval* a) { return EaseSineIn::create(a); }, 7.6f, 29.3f, 61.7f},
    {"SineOut", [](ActionInterval* a) { return EaseSineOut::create(a); }, 38.3f, 70.7f, 92.4f},
    {"SineInOut", [](ActionInterval* a) { return EaseSineInOut::create(a); }, 14.6f, 50, 85.4f},
    {"RateIn", [](ActionInterval* a) { return EaseIn::create(a, 2); }, 6.25f, 25, 56.25f},
    {"RateOut", [](ActionInterval* a) { return EaseOut::create(a, 3.2f); }, 64.8f, 80.5f, 91.4f},
};

// Found by GoogleTest through argument-dependent lookup, so it has to stay in the namespace of
// EaseCase. Without it a failing case is printed as raw bytes.
void PrintTo(const EaseCase& c, std::ostream* os)
{
    *os << c.name;
}

} // namespace

class Easings : public ActionTest, public ::testing::WithParamInterface<EaseCase> {};

TEST_P(Easings, FollowTheirCurveAndEndExactly)
{
    const EaseCase& c = GetParam();
    node->setPosition(0, 0);
    node->runAction(c.wrap(MoveTo::create(0.8f, Point(100, 0))));
    const float expected[] = {c.quarter, c.half, c.threeQuarters};
    for (float value : expected) {
        // 12 frames of 1/60 s are 0.2 s, a quarter of the 0.8 s move.
        stepFrames(12);
        // The table values are rounded, hence the tolerance. The end check below has none, because
        // a curve that stops at 99.99 must fail.
        EXPECT_NEAR(node->getPosition().x, value, 0.3f) << c.name;
    }
    stepFrames(12);
    EXPECT_EQ(node->getPosition().x, 100) << c.name;
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Table, Easings, ::testing::ValuesIn(kEases),
    [](const ::testing::TestParamInfo<EaseCase>& info) { return std::string(info.param.name); });

TEST(EaseCreation, NullInnerActionGivesNull)
{
    // The old setting is kept and put back at the end, because it outlives this test and would
    // otherwise change how later ones in the same process react to an assertion.
    bool fatal = setAssertionsFatal(false);
    EXPECT_EQ(EaseBackOut::create(nullptr), nullptr);
    EXPECT_EQ(EaseOut::create(nullptr, 2), nullptr);
    setAssertionsFatal(fatal);
}
