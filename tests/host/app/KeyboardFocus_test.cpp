/*
 * Drives keyboard focus over the running play screen, a dialog and a tutorial step by passing key
 * names straight to the handler. Each test changes what is on screen, calls update, and then reads
 * the target list and the focus index, where -1 means that nothing has the focus. The key helper
 * steps one frame and updates after each key, so a test sees the effect of a key as soon as the
 * helper returns.
 */
#include "host/app/KeyboardFocus.h"

#include <string>

#include "host/desktop/OverlayLayer.h"
#include "screens/HelpLayer.h"
#include "screens/PlayScreenFixture.h"

using namespace playtest;

namespace {

class KeyboardFocusTest : public PlayScreenTest {
protected:
    void SetUp() override
    {
        PlayScreenTest::SetUp();
        overlays.reset(OverlayLayer::create());
        focus = std::make_unique<KeyboardFocus>(*overlays);
    }
    void TearDown() override
    {
        // The focus was built with a reference to the overlays, so it goes first. The layer then
        // leaves its scene before the reference here is dropped and the base class tears down.
        focus.reset();
        if (overlays->getParent())
            overlays->removeFromParentAndCleanup(true);
        overlays = nullptr;
        PlayScreenTest::TearDown();
    }
    engine::Node* focused() const
    {
        const int index = focus->getFocusIndex();
        return index < 0 ? nullptr : focus->getTargets()[size_t(index)].node.get();
    }
    void key(const std::string& name)
    {
        ASSERT_TRUE(focus->handleKey(name)) << name;
        step(1);
        focus->update();
    }

    engine::RefPtr<OverlayLayer> overlays;
    std::unique_ptr<KeyboardFocus> focus;
};

} // namespace

TEST_F(KeyboardFocusTest, ThePlayScreenStartsOnPlayAndTabWalksEveryControlInReadingOrder)
{
    user()->setCoinsCount(1000);
    runningScreen();
    focus->update();
    EXPECT_TRUE(focus->isPlayScreenOnTop());
    EXPECT_EQ(focused(), screen->getPlayMenuItem());

    const auto& targets = focus->getTargets();
    const size_t count = targets.size();
    ASSERT_GE(count, 8u + 1u) << "the eight bets and Play at least";
    // World y points up, so reading order means falling y. Middles at most 24 points apart in
    // height count as one row, which then runs left to right.
    for (size_t i = 1; i < count; ++i) {
        const auto& a = targets[i - 1].box;
        const auto& b = targets[i].box;
        const bool sameRow = std::fabs(a.getMidY() - b.getMidY()) <= 24;
        EXPECT_TRUE(sameRow ? a.getMidX() < b.getMidX() : a.getMidY() > b.getMidY()) << "control " << i;
    }
    // Tab goes round once and comes back; Shift+Tab undoes it.
    const int start = focus->getFocusIndex();
    for (size_t i = 0; i < count; ++i)
        key("tab");
    EXPECT_EQ(focus->getFocusIndex(), start);
    key("shift-tab");
    // Adding count keeps the sum from going negative when start is 0: with 9 controls, (0 + 9 - 1)
    // % 9 = 8, the last one.
    EXPECT_EQ(focus->getFocusIndex(), (start + int(count) - 1) % int(count));

    // Down from Play reaches a bet; Enter there bets, as a tap would.
    for (int i = 0; i < 3 && screen->getBetMenuItem(1) != focused(); ++i)
        key("tab");
    ASSERT_EQ(focused(), screen->getBetMenuItem(1));
    key("enter");
    EXPECT_EQ(screen->getRound().getBetCount(1), 1);
    EXPECT_TRUE(focus->state()["shown"].get<bool>()) << "a key shows the frame";
    focus->touched();
    focus->update();
    EXPECT_FALSE(focus->state()["shown"].get<bool>()) << "the mouse hides it";
}

TEST_F(KeyboardFocusTest, AHiddenOrDisabledControlLeavesTheOrderAndTheFocusFallsBackToPlay)
{
    runningScreen();
    focus->update();
    const size_t all = focus->getTargets().size();
    key("tab");
    engine::Node* moved = focused();
    ASSERT_NE(moved, screen->getPlayMenuItem());
    static_cast<engine::MenuItem*>(moved)->setEnabled(false);
    focus->update();
    EXPECT_EQ(focus->getTargets().size(), all - 1);
    EXPECT_EQ(focused(), screen->getPlayMenuItem());
    // The count drops a second time only if the control disabled above was not bet 2, so this
    // relies on the first Tab from Play landing elsewhere.
    screen->getBetMenuItem(2)->setVisible(false);
    focus->update();
    EXPECT_EQ(focus->getTargets().size(), all - 2);
}

TEST_F(KeyboardFocusTest, AStandInDialogTakesTheFocusAndEnterAnswersWithTheFocusedButton)
{
    runningScreen();
    overlays->attachTo(director().getRunningScene());
    // -1 is no button's index, so an unanswered dialog can't pass for Cancel, which is 0.
    int answer = -1;
    overlays->showDialog("Sandbox purchase", "600 coins", {"Cancel", "Buy"}, [&](int chosen) { answer = chosen; });
    focus->update();
    EXPECT_FALSE(focus->isPlayScreenOnTop());
    ASSERT_EQ(focus->getTargets().size(), 2u);
    EXPECT_EQ(focus->getFocusIndex(), 0);
    key("right");
    EXPECT_EQ(focus->getFocusIndex(), 1) << "Right reaches Buy";
    key("enter");
    EXPECT_EQ(answer, 1);
    EXPECT_FALSE(overlays->isModalShowing());
    focus->update();
    EXPECT_TRUE(focus->isPlayScreenOnTop());
    EXPECT_EQ(focused(), screen->getPlayMenuItem());
}

TEST_F(KeyboardFocusTest, OnATutorialStepThatATapMovesOnEnterMovesItOnInsteadOfSkipping)
{
    runningScreen(true);
    while (screen->getHelpStep() < 3)
        screen->nextHelpStep(nullptr);
    step(1);
    ASSERT_TRUE(screen->getHelpLayer() && screen->getHelpLayer()->isVisible());
    focus->update();
    EXPECT_EQ(focus->getFocusIndex(), -1) << "no control is the default on a tap step";
    // The key must be taken even with nothing focused, as the helper asserts handleKey's result.
    key("enter");
    EXPECT_EQ(screen->getHelpStep(), 4);
    EXPECT_TRUE(screen->getRound().getIsHelpMode()) << "the tutorial goes on, not skipped";
}
