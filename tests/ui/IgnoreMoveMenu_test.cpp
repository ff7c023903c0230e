// Buttons inside scrolling content: a press survives 5 points of movement, a larger one
// cancels it, and the scroll layer below sees the same touch either way.
#include "ui/IgnoreMoveMenu.h"

#include "engine/base/Log.h"
#include "ui/MenuFixture.h"

using engine::Point;
using Journal = std::vector<std::string>;

namespace {

/// A scroll layer's stand-in below the menu: claims every touch and counts what it gets.
struct ScrollBelow : engine::TargetedTouchDelegate {
    int began = 0, moved = 0, ended = 0;
    // The incremented count is above zero, so this counts and claims in one step. A targeted
    // delegate gets the later phases of a touch only if it claims the beginning.
    bool onTouchBegan(engine::Touch*) override { return ++began > 0; }
    void onTouchMoved(engine::Touch*) override { ++moved; }
    void onTouchEnded(engine::Touch*) override { ++ended; }
};

class IgnoreMoveMenuTest : public menutest::MenuFixture {
protected:
    void SetUp() override
    {
        // Must come first, because it starts the scene that scene() returns below.
        MenuFixture::SetUp();
        a = item("A", kAx);
        b = item("B", kBx);
        menu = IgnoreMoveMenu::create(a, b);
        ASSERT_NE(menu, nullptr);
        scene()->addChild(menu);
        touches().addTargetedDelegate(&scroll, 0, true);
    }
    void TearDown() override
    {
        touches().removeDelegate(&scroll);
        MenuFixture::TearDown();
    }

    menutest::RecordingItem* a = nullptr;
    menutest::RecordingItem* b = nullptr;
    IgnoreMoveMenu* menu = nullptr;
    ScrollBelow scroll;
};

TEST_F(IgnoreMoveMenuTest, APressMovedFivePointsStillActivates)
{
    touches().touchBegan(0, Point(kAx, kY));
    EXPECT_EQ(takeJournal(), (Journal{"A selected"}));
    // The distance is the root of 3 * 3 + 4 * 4 = 25, so the limit itself still counts as a press.
    touches().touchMoved(0, Point(kAx + 3, kY + 4));  // exactly 5 points away
    touches().touchEnded(0, Point(kAx + 3, kY + 4));
    EXPECT_EQ(takeJournal(), (Journal{"A unselected", "A activated"}));
    EXPECT_EQ(scroll.began, 1);
    EXPECT_EQ(scroll.moved, 1);
    EXPECT_EQ(scroll.ended, 1);
}

TEST_F(IgnoreMoveMenuTest, APressMovedSixPointsIsCancelledAndTheScrollGoesOn)
{
    touches().touchBegan(0, Point(kAx, kY));
    // Six is over the limit, so the item is unselected on this move and not at the release.
    touches().touchMoved(0, Point(kAx, kY + 6));
    touches().touchMoved(0, Point(kAx, kY + 1));  // coming back does not revive it
    touches().touchEnded(0, Point(kAx, kY + 1));
    EXPECT_EQ(takeJournal(), (Journal{"A selected", "A unselected"}));
    EXPECT_EQ(scroll.moved, 2);
    EXPECT_EQ(scroll.ended, 1);
}

TEST_F(IgnoreMoveMenuTest, SlidingOntoAnotherItemNeverSelectsIt)
{
    touches().touchBegan(0, Point(kAx, kY));
    // B lies 290 - 190 = 100 points away. The move cancels the press on A, and the menu does not
    // look for a new item under the finger.
    touches().touchMoved(0, Point(kBx, kY));
    touches().touchEnded(0, Point(kBx, kY));
    EXPECT_EQ(takeJournal(), (Journal{"A selected", "A unselected"}));
}

TEST_F(IgnoreMoveMenuTest, ACancelledTouchUnselectsWithoutActivating)
{
    touches().touchBegan(0, Point(kBx, kY));
    touches().touchCancelled(0, Point(kBx, kY));
    EXPECT_EQ(takeJournal(), (Journal{"B selected", "B unselected"}));
    touches().tap(Point(kBx, kY));  // waiting again
    EXPECT_EQ(takeJournal(), (Journal{"B selected", "B unselected", "B activated"}));
}

TEST_F(IgnoreMoveMenuTest, PhasesOutOfTurnAreLogged)
{
    engine::LogCapture log;
    // This touch goes straight to the menu without a beginning, so there is no pressed item to
    // unselect or activate.
    engine::Touch* touch = engine::Touch::create(3, Point(kAx, kY));
    menu->onTouchMoved(touch);
    menu->onTouchEnded(touch);
    EXPECT_TRUE(log.contains("IgnoreMoveMenu onTouchMoved"));
    EXPECT_TRUE(log.contains("IgnoreMoveMenu onTouchEnded"));
    EXPECT_TRUE(takeJournal().empty());
}

TEST_F(IgnoreMoveMenuTest, LeavingTheStageMidPressReleasesTheItem)
{
    // Keeps the menu alive after its parent lets go of it, so the rest of the test runs with the
    // object still there.
    engine::RefPtr<IgnoreMoveMenu> keep(menu);
    touches().touchBegan(0, Point(kAx, kY));
    menu->removeFromParent();
    EXPECT_EQ(takeJournal(), (Journal{"A selected", "A unselected"}));
    // The item was already released on removal, so lifting the finger must not unselect it a
    // second time or activate it.
    touches().touchEnded(0, Point(kAx, kY));
    EXPECT_TRUE(takeJournal().empty());
}

} // namespace
