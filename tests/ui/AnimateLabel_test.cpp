// Counting labels: the number texts of both formats, the counting steps towards a target,
// the upper limit, and counting only while on the stage.
#include "ui/AnimateLabel.h"

#include <cmath>

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "ui/FrameAtlasFixture.h"

namespace {

// Gives every test the shared texture under `kAtlasFile`, which `counter` names when it creates
// its labels.
class AnimateLabelTest : public atlastest::FrameAtlasFixture {
protected:
    // Sets the start and target numbers but starts no count, so a test can drive single steps
    // through `updateNumber` or hand the label to the scheduler with `startAnimate`.
    AnimateLabel* counter(LabelFormat format, float show, float target)
    {
        AnimateLabel* label = AnimateLabel::create("", "Digits/", atlastest::kAtlasFile);
        EXPECT_NE(label, nullptr);
        label->setLabelFormat(format);
        label->setShowNumber(show);
        label->setTargetNumber(target);
        return label;
    }
};

TEST(AnimateLabelText, NumbersAreGroupedByTheirFormat)
{
    // The two formats differ in where grouping begins: 1234 stays plain as an integer, while
    // 1234.5 becomes 1,234.50 as a decimal. Integers drop the fraction without rounding (123456.7
    // gives 123,456), and decimals lose their two places from 100000 on.
    const struct {
        float number;
        LabelFormat format;
        const char* text;
    } cases[] = {
        {0, kLabelFormatInteger, "0"},
        {1234, kLabelFormatInteger, "1234"},
        {12345, kLabelFormatInteger, "12,345"},
        {123456.7f, kLabelFormatInteger, "123,456"},
        {9999999, kLabelFormatInteger, "9,999,999"},
        {5.25f, kLabelFormatDecimal, "5.25"},
        {12.5f, kLabelFormatDecimal, "12.50"},
        {1234.5f, kLabelFormatDecimal, "1,234.50"},
        {12345, kLabelFormatDecimal, "12,345.00"},
        {99999.5f, kLabelFormatDecimal, "99,999.50"},
        {100000, kLabelFormatDecimal, "100,000"},
        {9999999, kLabelFormatDecimal, "9,999,999"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AnimateLabel::formatNumber(c.number, c.format), c.text) << c.number << " format " << c.format;
}

TEST_F(AnimateLabelTest, IntegersCountAFifthOfTheWayThenByOnesOntoTheTarget)
{
    // The gap is 1,000,000, so the first step adds 200,000; the second adds a fifth of the
    // remaining 800,000, which is 160,000, and gives 360,000.
    AnimateLabel* label = counter(kLabelFormatInteger, 0, 1000000);
    label->updateLabel();
    EXPECT_EQ(label->getString(), "0");
    label->updateNumber(0.05f);
    EXPECT_EQ(label->getString(), "200,000");
    label->updateNumber(0.05f);
    EXPECT_EQ(label->getString(), "360,000");

    float previous = label->getShowNumber();
    int steps = 0;
    // The bound of 1000 steps turns a count that stalls short of its target into a failed check
    // below instead of an endless loop.
    while (label->getShowNumber() < label->getTargetNumber() && steps++ < 1000) {
        label->updateNumber(0.05f);
        const float step = label->getShowNumber() - previous;
        // Within 10 of the target it counts by ones (the last step only closes the gap).
        if (label->getTargetNumber() - previous <= 10 && label->getShowNumber() < label->getTargetNumber()) {
            EXPECT_FLOAT_EQ(step, 1) << "from " << previous;
        }
        EXPECT_GT(step, 0);
        previous = label->getShowNumber();
    }
    // Compared exactly on purpose: the last step has to land on the target, not near it or past
    // it.
    EXPECT_EQ(label->getShowNumber(), 1000000);
    EXPECT_EQ(label->getString(), "1,000,000");
    label->updateNumber(0.05f);
    EXPECT_EQ(label->getShowNumber(), 1000000) << "on the target nothing moves";
}

TEST_F(AnimateLabelTest, DecimalsCountByTenthsWhenCloseAndDownAtOnce)
{
    // The gap is only 0.5, so the step is a tenth: 12.5 becomes 12.6.
    AnimateLabel* label = counter(kLabelFormatDecimal, 12.5f, 13);
    label->updateNumber(0.05f);
    EXPECT_NEAR(label->getShowNumber(), 12.6f, 1e-4);
    EXPECT_EQ(label->getString(), "12.60");
    // From 12.6 the gap is now 10, and the decimal format moves by a fifth of it, 2, not by a
    // tenth.
    label->setTargetNumber(22.6f);
    label->updateNumber(0.05f);
    EXPECT_NEAR(label->getShowNumber(), 12.6f + 2, 1e-4);

    // Going down is not animated: a single update takes the number from 14.6 straight to 3.
    label->setTargetNumber(3);
    label->updateNumber(0.05f);
    EXPECT_EQ(label->getShowNumber(), 3);
    EXPECT_EQ(label->getString(), "3.00");
}

TEST_F(AnimateLabelTest, NumbersAreHeldAtTheLimit)
{
    // Both setters clamp, so start and target meet at the limit and the text shows it without
    // decimals, as for any decimal number this large.
    AnimateLabel* label = counter(kLabelFormatDecimal, 20000000, 30000000);
    EXPECT_EQ(label->getShowNumber(), AnimateLabel::kMaxNumber);
    EXPECT_EQ(label->getTargetNumber(), AnimateLabel::kMaxNumber);
    label->updateLabel();
    EXPECT_EQ(label->getString(), "9,999,999");
}

TEST_F(AnimateLabelTest, CountsEveryFiftiethOfASecondWhileOnTheStage)
{
    engine::Director* director = engine::Director::getInstance();
    director->runWithScene(engine::Scene::create());
    // A step of no length lets the scene start running before the label is added, without using up
    // any counting time.
    director->step(0);
    AnimateLabel* label = counter(kLabelFormatInteger, 0, 1000);
    director->getRunningScene()->addChild(label);
    label->startAnimate();
    EXPECT_EQ(label->getString(), "0");
    // The first frame leaves the number alone and the second brings exactly one step, 1000 / 5 =
    // 200.
    director->step(0.03f);
    EXPECT_EQ(label->getShowNumber(), 0);
    director->step(0.03f);
    EXPECT_EQ(label->getShowNumber(), 200);

    // The extra reference keeps the label alive once the scene lets go of it. Removal without
    // cleanup is the case of interest: leaving the stage alone must stop the count.
    engine::RefPtr<AnimateLabel> keep(label);
    label->removeFromParentAndCleanup(false);
    director->step(0.1f);
    EXPECT_EQ(label->getShowNumber(), 200) << "paused off the stage";
}

} // namespace
