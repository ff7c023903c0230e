// Counting labels: they ease up to a new value and tick its last ten, show decreases at
// once, and step every 0.05 s while on the stage.
#include "screens/PlayScreenFixture.h"
#include "engine/scene/Scene.h"

using namespace playtest;

namespace {

class Counting : public PlayScreenTest {
protected:
    void SetUp() override
    {
        PlayScreenTest::SetUp();
        // The `RefPtr` holds its own reference, so the label lives through the whole test whether
        // or not it is added to a scene.
        label.reset(AnimatedLabel::createWithFont("Font/font_led.ttf", 28));
        ASSERT_TRUE(label);
    }
    // Steps the label directly, without the scheduler, and reads the numbers back from the text,
    // so the display is checked along with the count. `std::stoi` stops at the first character
    // that is no digit, so this relies on texts without group separators.
    std::vector<int> countSteps(int steps)
    {
        std::vector<int> shown;
        for (int i = 0; i < steps; ++i) {
            label->countStep(0.05f);
            shown.push_back(std::stoi(label->getString()));
        }
        return shown;
    }
    engine::RefPtr<AnimatedLabel> label;
};

} // namespace

TEST_F(Counting, StartsAtZeroAndTicksTheLastTenByOne)
{
    EXPECT_EQ(label->getString(), "0");
    // The whole way from 0 to 5 lies within the last ten, so no easing takes part.
    label->setTargetCount(5, true);
    EXPECT_TRUE(label->isCounting());
    EXPECT_EQ(countSteps(5), (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_FALSE(label->isCounting());
}

TEST_F(Counting, EasesToTenBelowALargeTargetInAboutTwoSecondsAndStopsOnIt)
{
    label->setTargetCount(100, true);
    std::vector<int> shown = countSteps(60);
    // The values agree with 100 * (1 - (1 - t / 2)^2) cut to a whole number: 4.94 gives 4 at 0.05
    // s, and 75 comes out at 1 s, after 20 steps.
    EXPECT_EQ(shown[0], 4) << "the curve at 0.05 s";
    EXPECT_EQ(shown[19], 75) << "the curve at 1 s";
    for (size_t i = 1; i < shown.size(); ++i)
        EXPECT_GE(shown[i], shown[i - 1]);
    auto first100 = std::find(shown.begin(), shown.end(), 100);
    ASSERT_NE(first100, shown.end());
    // The index plus one is the number of steps taken, and 50 steps of 0.05 s make 2.5 s.
    EXPECT_LE(first100 - shown.begin() + 1, 50) << "done within 2.5 s";
    EXPECT_EQ(shown.back(), 100);
    EXPECT_FALSE(label->isCounting());
    EXPECT_EQ(label->getCurrentCount(), 100);
}

TEST_F(Counting, ADecreaseOrAnUnanimatedTargetIsShownAtOnce)
{
    label->setTargetCount(10, false);
    EXPECT_EQ(label->getString(), "10");
    label->setTargetCount(3, true);
    EXPECT_EQ(label->getString(), "3");
    EXPECT_FALSE(label->isCounting());

    // Three steps put 0.15 s on the clock before the count is cut short.
    label->setTargetCount(500, true);
    countSteps(3);
    label->setTargetCount(20, false);
    EXPECT_EQ(label->getString(), "20");
    EXPECT_FALSE(label->isCounting());
    label->setTargetCount(100, true);
    // From 20 to 100 on a fresh clock the curve stands at 23 after one step (35 had the
    // interrupted count left its 0.15 s behind).
    EXPECT_EQ(countSteps(1).front(), 23);
}

TEST_F(Counting, ANewTargetDuringACountGoesOnFromWhereTheCurveStands)
{
    label->setTargetCount(1000, true);
    // Twenty steps are 1 s, where the curve towards 1000 stands at 750.
    countSteps(20);
    int shown = label->getCurrentCount();
    label->setTargetCount(2000, true);
    int next = countSteps(1).front();
    // A fresh curve from 750 to 2000 would add only about 61 in its first step, so a jump of over
    // 200 shows that the clock ran on.
    EXPECT_GT(next, shown + 200) << "a fresh count would have started slowly from " << shown;
    EXPECT_LT(next, 2000);
}

TEST_F(Counting, OnTheStageItStepsEveryFiftyMilliseconds)
{
    director().runWithScene(engine::Scene::create());
    step(1);
    director().getRunningScene()->addChild(label.get());
    label->setTargetCount(5, true);
    // 0.15 s has room for three steps at most, so 5 is out of reach; 0.3 s in all covers the five
    // steps with one to spare.
    stepSeconds(0.15f);
    EXPECT_LT(label->getCurrentCount(), 5);
    stepSeconds(0.15f);
    EXPECT_EQ(label->getString(), "5");
    EXPECT_FALSE(label->isCounting());
}
