// Sprite-frame labels: which frames a text names, where each character lands, how lines
// stack, which sprites are reused, and how colour and opacity reach the characters.
#include "ui/LabelSpriteFrame.h"

#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"
#include "ui/FrameAtlasFixture.h"

using engine::Color3B;
using engine::Point;
using engine::Size;
using engine::Sprite;

namespace {

// Builds labels from single-character atlas frames and checks the children they end up with:
// position, size, visibility, colour and opacity. A frame's name is this prefix, an optional
// infix, the character and ".png"; a character without such a frame gets no sprite. Sprites are
// found by tag, and a new text reuses them, so several tests change one label and look at the same
// children again.
constexpr const char* kPrefix = "StoreAlert/countNumber_1/";

class LabelSpriteFrameTest : public atlastest::FrameAtlasFixture {
protected:
    void SetUp() override
    {
        FrameAtlasFixture::SetUp();
        // Digits of different widths and heights, so sums show which ones were counted.
        addFrame(std::string(kPrefix) + "1.png", 6, 20);
        addFrame(std::string(kPrefix) + "2.png", 10, 22);
        addFrame(std::string(kPrefix) + "3.png", 12, 24);
        addFrame(std::string(kPrefix) + "5.png", 14, 18);
    }

    LabelSpriteFrame* label(const std::string& text)
    {
        LabelSpriteFrame* made = LabelSpriteFrame::create(text, kPrefix, atlastest::kAtlasFile);
        EXPECT_NE(made, nullptr);
        return made;
    }
    // Tags count the characters in reading order. Characters without a frame use up a tag, but a
    // line break does not. A tag with no child gives nullptr here, since a dynamic_cast of null is
    // null.
    static Sprite* character(LabelSpriteFrame* label, int tag)
    {
        return dynamic_cast<Sprite*>(label->getChildByTag(tag));
    }
};

TEST_F(LabelSpriteFrameTest, AMissingFrameAtTheLineStartLeavesNoGap)
{
    // With no character before it, the plus sign has no width to borrow and advances by 0. The 2
    // therefore stands at 0 and the 5 at 10; the size is 10 + 14 = 24 wide and as high as the
    // taller digit, 22.
    LabelSpriteFrame* plus = label("+25");
    EXPECT_EQ(plus->getChildByTag(0), nullptr) << "no frame for the plus sign";
    ASSERT_NE(character(plus, 1), nullptr);
    EXPECT_EQ(character(plus, 1)->getPosition(), Point(0, 0));
    EXPECT_EQ(character(plus, 2)->getPosition(), Point(10, 0));
    EXPECT_EQ(character(plus, 1)->getAnchorPoint(), Point(0, 0));
    EXPECT_EQ(plus->getContentSize(), Size(24, 22));
    EXPECT_EQ(plus->getAnchorPoint(), Point(0.5f, 0.5f));
}

TEST_F(LabelSpriteFrameTest, GapsTakeTheWidestEarlierCharacterAndOffsetsSkipTheLastTwo)
{
    // The widths are 6, 12, 10 and 6, so with 2 added after each character they start at 0, 8, 22
    // and 34.
    LabelSpriteFrame* digits = label("1321");
    digits->setCharacterOffset(Point(2, 1));
    // x advances by width + 2; the width counts the offset only after the first two.
    EXPECT_EQ(character(digits, 1)->getPosition().x, 8);
    EXPECT_EQ(character(digits, 2)->getPosition().x, 22);
    EXPECT_EQ(character(digits, 3)->getPosition().x, 34);
    EXPECT_EQ(digits->getContentSize().width, 6 + 12 + 10 + 6 + 2 * 2);

    // The 3 moves on by 12 + 2 = 14, the space by 12, the 1 by 6 + 2 = 8 and the question mark by
    // 12, which puts the 2 at 46.
    LabelSpriteFrame* gap = label("3 1?2");
    gap->setCharacterOffset(Point(2, 1));
    // A space and a character without a frame advance by the widest so far (12), no offset.
    EXPECT_EQ(character(gap, 2)->getPosition().x, 14 + 12);
    EXPECT_EQ(character(gap, 4)->getPosition().x, 14 + 12 + 8 + 12);
    EXPECT_EQ(gap->getChildByTag(1), nullptr);
    EXPECT_EQ(gap->getChildByTag(3), nullptr);
}

TEST_F(LabelSpriteFrameTest, LinesStackUpwardsFromTheLastAndTagsFollowReadingOrder)
{
    // The last line starts at y = 0 and is 24 high; the line above starts one point higher, at 25.
    // The width is that of the wider line, 6 + 10 = 16, and the height is 24 + 22 + 1 = 47.
    LabelSpriteFrame* lines = label("12\n3");
    ASSERT_NE(character(lines, 2), nullptr);
    EXPECT_EQ(character(lines, 2)->getPosition(), Point(0, 0)) << "the 3 sits at the bottom";
    EXPECT_EQ(character(lines, 0)->getPosition(), Point(0, 24 + 1));
    EXPECT_EQ(character(lines, 1)->getPosition(), Point(6, 24 + 1));
    EXPECT_EQ(lines->getContentSize(), Size(16, 24 + 22 + 1));

    EXPECT_EQ(label("12\n")->getContentSize(), Size(16, 22)) << "an empty final piece is no line";
    EXPECT_EQ(label("\n3")->getContentSize(), Size(12, 24 + 0 + 1)) << "an empty first line still counts";
}

TEST_F(LabelSpriteFrameTest, ShorterTextsHideTheRestAndReuseTheirSprites)
{
    LabelSpriteFrame* counter = label("123");
    Sprite* first = character(counter, 0);
    Sprite* third = character(counter, 2);
    // The first two sprites take the frames of 5 and 2. The third is hidden, not removed, so the
    // child count stays at 3 and a longer text could use it again.
    counter->setString("52");
    EXPECT_EQ(character(counter, 0), first);
    EXPECT_TRUE(first->isVisible());
    EXPECT_EQ(first->getContentSize(), Size(14, 18)) << "now shows the 5";
    EXPECT_FALSE(third->isVisible());
    EXPECT_EQ(counter->getChildrenCount(), 3u);
    EXPECT_EQ(counter->getString(), "52");

    counter->setString("");
    EXPECT_EQ(counter->getContentSize(), Size(24, 22)) << "an empty text keeps the old size";
    EXPECT_FALSE(first->isVisible());
}

TEST_F(LabelSpriteFrameTest, AnInfixGoesBetweenPrefixAndCharacter)
{
    addFrame("Digits/red/7.png", 9, 9);
    LabelSpriteFrame* red = LabelSpriteFrame::create("7", "Digits/", atlastest::kAtlasFile, "red/");
    ASSERT_NE(red, nullptr);
    EXPECT_EQ(red->getContentSize(), Size(9, 9));
    // A null prefix and a null infix still give a label. No frame matches, so it simply has no
    // children.
    EXPECT_EQ(LabelSpriteFrame::create("7", nullptr, atlastest::kAtlasFile, nullptr)->getChildrenCount(), 0u);
}

TEST_F(LabelSpriteFrameTest, ColourAndOpacityReachEveryCharacter)
{
    LabelSpriteFrame* tinted = label("125");
    tinted->setColor(Color3B(200, 100, 50));
    tinted->setOpacity(128);
    for (int tag = 0; tag < 3; ++tag) {
        EXPECT_EQ(character(tinted, tag)->getColor(), Color3B(200, 100, 50));
        EXPECT_EQ(character(tinted, tag)->getOpacity(), 128);
    }
    tinted->setString("3");  // a reused sprite takes the label's opacity again
    EXPECT_EQ(character(tinted, 0)->getOpacity(), 128);

    // Displayed opacity is the node's own times its parent's, over 255: 128 * 128 / 255 gives 64
    // for the label, and 128 * 64 / 255 gives 32 for the character.
    tinted->updateDisplayedOpacity(128);
    EXPECT_EQ(tinted->getDisplayedOpacity(), 64);
    EXPECT_EQ(character(tinted, 0)->getDisplayedOpacity(), 32);
    // Works per channel in the same way: 200 * 128 / 255 gives 100, 100 * 255 / 255 stays 100, and
    // 50 * 0 is 0. The label's own colour is left as it was set.
    tinted->updateDisplayedColor(Color3B(128, 255, 0));
    EXPECT_EQ(tinted->getDisplayedColor(), Color3B(100, 100, 0));
    EXPECT_EQ(tinted->getColor(), Color3B(200, 100, 50));

    // The label hands colour and opacity to its characters itself, so both cascade switches stay
    // off whatever is asked for.
    tinted->setCascadeColorEnabled(true);
    tinted->setCascadeOpacityEnabled(true);
    EXPECT_FALSE(tinted->isCascadeColorEnabled());
    EXPECT_FALSE(tinted->isCascadeOpacityEnabled());
    tinted->setOpacityModifyRGB(true);
    // The text is now one character long, so tag 1 is a hidden sprite; the flag reaches hidden
    // ones too.
    EXPECT_TRUE(character(tinted, 1)->isOpacityModifyRGB());
}

TEST_F(LabelSpriteFrameTest, AnUnreadableTextureGivesNoLabel)
{
    engine::LogCapture log;
    // Frames for both digits exist, so the texture path alone makes the creation fail.
    EXPECT_EQ(LabelSpriteFrame::create("12", kPrefix, "TestAtlas/missing.png"), nullptr);
    EXPECT_FALSE(log.getLines().empty());
}

} // namespace
