/*
 * Checks how a resolution-dependent number or string settles on one of its candidates. Each test
 * makes a device current first, then fills a holder with candidates tagged by design type or by
 * device type, and reads it back. A candidate counts when its type maps to the current design; a
 * number given in device pixels is then divided by that device type's scale, while bools and
 * strings pass through unchanged. The current device is shared state, so the order of those steps
 * matters.
 */
#include <gtest/gtest.h>

#include "ZEVav/QVResNumber.h"
#include "ZEVav/QVResString.h"
#include "ZEVav/ResolutionFixture.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/base/String.h"

using namespace quenvale;

namespace {

class QVResNumberTest : public ::testing::Test {
protected:
    // The current device outlives a test, so it is set back to 480 x 800 before the pool is
    // drained; otherwise the next test would start on whatever device the last one chose.
    void TearDown() override
    {
        useDevice(kQVResolution480x800);
        engine::AutoreleasePool::getInstance()->drain();
    }

    // The chooser's font size: design sizes, plus 48 pixels of the 768 x 1280 device.
    static QVResNumber* fontSize()
    {
        QVResNumber* number = QVResNumber::create();
        number->setNumber(24, kQVFitResolution320x480);
        number->setNumber(24, kQVFitResolution320x568);
        number->setNumber(52, kQVFitResolution720x1280);
        number->setNumber(60, kQVFitResolution768x1024);
        // On the 480 x 800 design this is the one candidate that matches, and it is stored as 48 /
        // 1.6 = 30.
        number->setNumber(48, kQVResolution768x1280);
        return number;
    }
};

} // namespace

TEST_F(QVResNumberTest, ReadsTheFontSizeOfEachLayout)
{
    // The 480 x 800 device also reads 30: the divisor belongs to the candidate's type (1.6), not
    // to the current device, whose own scale is 1. In the same way 640 x 1136 reads 24 undivided,
    // because that candidate is a design size.
    const struct {
        QVResolutionType device;
        int size;
    } cases[] = {{kQVResolution480x800, 30}, {kQVResolution768x1024, 60}, {kQVResolution320x480, 24},
                 {kQVResolution640x1136, 24}, {kQVResolution720x1280, 52}, {kQVResolution768x1280, 30}};
    for (const auto& c : cases) {
        useDevice(c.device);
        QVResNumber* number = fontSize();
        EXPECT_EQ(number->intValue(), c.size) << c.device;
        EXPECT_FLOAT_EQ(number->floatValue(), c.size) << c.device;
    }
}

TEST_F(QVResNumberTest, DividedIntsBecomeFloatsAndBoolsAreNeverDivided)
{
    useDevice(kQVResolution640x960); // design 320x480 at 2.0
    QVResNumber* odd = QVResNumber::create();
    odd->setNumber(25, kQVResolution640x960);
    EXPECT_FLOAT_EQ(odd->floatValue(), 12.5f);
    // 25 / 2.0 is kept as 12.5, so reading it as an int cuts off the fraction instead of rounding
    // to 13.
    EXPECT_EQ(odd->intValue(), 12);

    QVResNumber* real = QVResNumber::create();
    real->setNumber(5.0, kQVResolution640x960);
    EXPECT_DOUBLE_EQ(real->doubleValue(), 2.5);
    real->setNumber(3.0f, kQVResolution640x960);
    EXPECT_FLOAT_EQ(real->floatValue(), 1.5f);

    QVResNumber* flag = QVResNumber::create();
    // The same device type halves numbers at scale 2, yet the flag still reads as 1.
    flag->setNumber(true, kQVResolution640x960);
    EXPECT_TRUE(flag->boolValue());
    EXPECT_EQ(flag->intValue(), 1);
    flag->setNumber(false, kQVFitResolution320x480);
    EXPECT_FALSE(flag->boolValue());
}

TEST_F(QVResNumberTest, CreateWithCandidatesKeepsTheirKind)
{
    useDevice(kQVResolution480x800);
    // The five values stand for the designs 320x480, 320x568, 480x800, 720x1280 and 768x1024 in
    // that order, so the third one wins here.
    EXPECT_EQ(QVResNumber::create(1, 2, 3, 4, 5)->intValue(), 3);
    EXPECT_DOUBLE_EQ(QVResNumber::create(1.5, 2.5, 3.25, 4.5, 5.5)->doubleValue(), 3.25);
    EXPECT_FLOAT_EQ(QVResNumber::create(1.f, 2.f, 3.75f, 4.f, 5.f)->floatValue(), 3.75f);
    EXPECT_TRUE(QVResNumber::create(false, false, true, false, false)->boolValue());
    // The sixth candidate, in 768 x 1280 pixels, wins on the 480 x 800 design.
    EXPECT_EQ(QVResNumber::create(1, 2, 3, 4, 5, 48)->intValue(), 30);
    // 8 / 1.6 = 5, which replaces the third candidate's 3.
    EXPECT_FLOAT_EQ(QVResNumber::create(1.f, 2.f, 3.f, 4.f, 5.f, 8.f)->floatValue(), 5.0f);
    EXPECT_FALSE(QVResNumber::create(true, true, true, true, true, false)->boolValue());

    useDevice(kQVResolution768x1024);
    // 768 x 1280 maps to another design than 768 x 1024, so the sixth value is passed over and the
    // fifth stays.
    EXPECT_EQ(QVResNumber::create(1, 2, 3, 4, 5, 48)->intValue(), 5);
}

TEST_F(QVResNumberTest, EveryGetterWarnsWhenNothingMatched)
{
    useDevice(kQVResolution480x800);
    QVResNumber* number = QVResNumber::create();
    number->setNumber(10, kQVFitResolution320x480);
    engine::LogCapture capture;
    EXPECT_EQ(number->intValue(), 0);
    EXPECT_EQ(number->floatValue(), 0.0f);
    EXPECT_EQ(number->doubleValue(), 0.0);
    EXPECT_FALSE(number->boolValue());
    // Comparing the whole list pins one warning per getter call, in call order, each naming the
    // type that was asked for.
    EXPECT_EQ(capture.getLines(), (std::vector<std::string>{
                                      "WARNING: QVResNumber can't find int for this resolution!",
                                      "WARNING: QVResNumber can't find float for this resolution!",
                                      "WARNING: QVResNumber can't find double for this resolution!",
                                      "WARNING: QVResNumber can't find bool for this resolution!"}));
}

TEST_F(QVResNumberTest, StringsAreCopiedAndNeverScaled)
{
    useDevice(kQVResolution480x800);
    char name[] = "bg_480.png";
    QVResString* text = QVResString::create();
    text->setString(name, kQVFitResolution480x800);
    // Changing the caller's buffer after the call tells a copy from a kept pointer, which would
    // now read "bg_X80.png".
    name[3] = 'X';
    EXPECT_EQ(text->getString()->getString(), "bg_480.png");
    text->setString("bg_768x1280.png", kQVResolution768x1280);
    EXPECT_EQ(text->getString()->getString(), "bg_768x1280.png");
    // 640 x 960 belongs to the 320 x 480 design, so this candidate leaves the earlier match in
    // place.
    text->setString("bg_640.png", kQVResolution640x960);
    EXPECT_EQ(text->getString()->getString(), "bg_768x1280.png");

    EXPECT_EQ(QVResString::create("a", "b", "c", "d", "e")->getString()->getString(), "c");
    EXPECT_EQ(QVResString::create("a", "b", "c", "d", "e", "f")->getString()->getString(), "f");

    engine::LogCapture capture;
    EXPECT_EQ(QVResString::create()->getString()->getString(), "");
    EXPECT_TRUE(capture.contains("WARNING: QVResString can't find string for this resolution!"));
}
