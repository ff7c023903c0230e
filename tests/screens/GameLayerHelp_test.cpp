// The first-play tutorial driven by touches: one scripted round through its ten steps,
// taps that move it on only where it waits for one, and the skip item at every step.
#include "PlayScreenFixture.h"
#include "engine/events/KeypadDispatcher.h"
#include "engine/scene/MenuItemLabel.h"
#include "screens/HelpLayer.h"

using namespace playtest;

namespace {

// Plays the tutorial by touch on a screen started in help mode. doCurrentStep makes the touch the
// current step asks for and waits out its animation, and advanceTo repeats that up to a given
// step; the tests then check the round, the labels and the overlay, or leave through the skip
// item. Steps can only be taken in order. The coins label follows the scripted round, while the
// user's own balance must come out unchanged.
const engine::Point kAnywhere(240, 480);

class Tutorial : public PlayScreenTest {
protected:
    void SetUp() override
    {
        PlayScreenTest::SetUp();
        runningScreen(true);
    }
    int helpStep() const { return screen->getHelpStep(); }
    void tapAnywhere() { director().getTouchDispatcher()->tap(kAnywhere); }

    /// Does what the tutorial asks at the current step.
    void doCurrentStep()
    {
        switch (helpStep()) {
        case 1:
            tap(screen->getBetMenuItem(BetSlotApple));
            break;
        case 2:
            tap(screen->getPlayMenuItem());
            // An assertion here only leaves this helper, not the test; advanceTo then notices that
            // the step did not change.
            ASSERT_TRUE(runUntilSettled());
            stepSeconds(1.1f);
            break;
        case 4:
            tap(screen->getLeftMenuItem());
            break;
        case 5:
        case 7:
            // Both gambles roll 14, so big at step 5 wins and small at step 7 loses. The first
            // wait covers the roll, the second the pause before the next step.
            tap(helpStep() == 5 ? screen->getBigMenuItem() : screen->getSmallMenuItem());
            stepSeconds(3.2f);
            stepSeconds(1.1f);
            break;
        default:
            tapAnywhere();
            break;
        }
    }
    // Each pass must raise the step by exactly one, or the assertion ends a loop that would
    // otherwise never finish. From step 1, advanceTo(3) places the bet and then plays. The loop
    // also stops once the tutorial is over.
    void advanceTo(int step)
    {
        while (screen->getRound().getIsHelpMode() && helpStep() < step) {
            int before = helpStep();
            doCurrentStep();
            ASSERT_EQ(helpStep(), before + 1) << "stuck at step " << before;
        }
    }
    // Takes the first label item in the overlay's menu, so another one added before the skip item
    // would be found instead. Returns null if there is none.
    engine::MenuItem* skipItem() const
    {
        for (const auto& child : screen->getHelpLayer()->getBaseMenu()->getChildren())
            if (auto* item = dynamic_cast<engine::MenuItemLabel*>(child.get()))
                return item;
        return nullptr;
    }
};

} // namespace

TEST_F(Tutorial, OneScriptedRoundThroughTenStepsLeavesTheBalanceAlone)
{
    EXPECT_EQ(helpStep(), 1) << "step 0 ran when the screen was built";
    ASSERT_NE(screen->getHelpLayer(), nullptr);
    EXPECT_FALSE(screen->getRootMenu()->isEnabled());

    tap(screen->getBetMenuItem(BetSlotApple));
    EXPECT_EQ(helpStep(), 2);
    tap(screen->getPlayMenuItem());
    EXPECT_FALSE(screen->getHelpLayer()->isVisible());
    EXPECT_EQ(screen->getRound().getWinIndex() % 6, 4) << "forced onto an Apple5 square (4, 10, 16, 22)";
    EXPECT_EQ(user()->getCoinsCount(), 100);
    ASSERT_TRUE(runUntilSettled());
    EXPECT_EQ(screen->getWinEffectNode(), nullptr) << "no banner in the tutorial";
    stepSeconds(1.1f);
    EXPECT_EQ(helpStep(), 3);
    EXPECT_TRUE(screen->getHelpLayer()->isVisible());
    EXPECT_EQ(screen->getWinLabel()->getZOrder(), 12);

    tapAnywhere();
    tap(screen->getLeftMenuItem());
    EXPECT_EQ(screen->getRound().getStakeCoins(), 10);
    // The bet of 1 is paid, the win of 5 comes in and the stake of 10 goes out: 94 on the label,
    // while the user's balance stays 100.
    EXPECT_EQ(screen->getCoinsLabel()->getCurrentCount(), 100 + 5 - 10 - 1);
    EXPECT_EQ(helpStep(), 5);

    tap(screen->getBigMenuItem());
    EXPECT_EQ(screen->getRound().getRollNumber(), 14) << "the first gamble is won";
    stepSeconds(3.2f);
    // A won gamble doubles the stake of 10.
    EXPECT_EQ(screen->getWinLabel()->getCurrentCount(), 20);
    EXPECT_EQ(effects("win.wav"), 2u);
    stepSeconds(1.1f);
    EXPECT_EQ(helpStep(), 6);

    tapAnywhere();
    EXPECT_EQ(screen->getRound().getGameState(), GameStateWinPending);
    tap(screen->getSmallMenuItem());
    EXPECT_EQ(screen->getRound().getRollNumber(), 14) << "the second gamble is lost";
    stepSeconds(3.2f);
    EXPECT_EQ(screen->getWinLabel()->getCurrentCount(), 0);
    EXPECT_EQ(effects("fail.wav"), 1u);
    stepSeconds(1.1f);
    EXPECT_EQ(helpStep(), 8);

    tapAnywhere();
    EXPECT_EQ(screen->getRandomNumberBg()->getZOrder(), -11);
    tapAnywhere();
    EXPECT_FALSE(screen->getRound().getIsHelpMode());
    EXPECT_EQ(screen->getHelpLayer(), nullptr);
    EXPECT_TRUE(screen->getRootMenu()->isEnabled());
    EXPECT_EQ(screen->getRound().getGameState(), GameStateIdle);
    // The label stood at 94 after the stake was lost, so the end of the tutorial has to set it
    // back to the true balance.
    EXPECT_EQ(screen->getCoinsLabel()->getCurrentCount(), 100);
    EXPECT_EQ(user()->getCoinsCount(), 100);
    EXPECT_EQ(savedCoins(), 100);
}

TEST_F(Tutorial, TapsOnTheOverlayMoveItOnOnlyWhereItWaitsForOne)
{
    for (int step = 1; step <= 9; ++step) {
        advanceTo(step);
        tapAnywhere();
        bool tapStep = step == 3 || step == 6 || step == 8 || step == 9;
        if (step == 9) {
            EXPECT_FALSE(screen->getRound().getIsHelpMode());
            break;
        }
        EXPECT_EQ(helpStep(), tapStep ? step + 1 : step) << "a tap at step " << step;
        // The tap has already moved on from these steps; doing the step as well would skip the
        // next one's check.
        if (tapStep)
            continue;
        doCurrentStep();
    }
}

TEST_F(Tutorial, HoldingTheFirstBetMovesTheTutorialOnOnce)
{
    engine::Point at = centreOf(screen->getBetMenuItem(BetSlotApple));
    director().getTouchDispatcher()->touchBegan(0, at);
    // Long enough for the held button to repeat many times, yet only the first bet may advance the
    // tutorial.
    stepSeconds(1.5f);
    director().getTouchDispatcher()->touchEnded(0, at);
    EXPECT_EQ(helpStep(), 2);
    EXPECT_TRUE(screen->getHelpLayer()->isVisible());
    EXPECT_EQ(screen->getRound().getGameState(), GameStateIdle);
}

TEST_F(Tutorial, ALowBalanceKeepsItsRescueForARealRound)
{
    user()->setCoinsCount(10);
    advanceTo(9);
    tapAnywhere();
    ASSERT_FALSE(screen->getRound().getIsHelpMode());
    // The scripted round must not use up the rescue, which the real round below still has to
    // receive.
    EXPECT_FALSE(user()->getSaved());
    EXPECT_EQ(user()->getCoinsCount(), 10);

    tap(screen->getBetMenuItem(BetSlotApple));
    tap(screen->getPlayMenuItem());
    EXPECT_TRUE(user()->getSaved());
    EXPECT_EQ(screen->getRound().getExtraBonusType(), ExtraBonusDaSiXi);
    // The rescue round pays 20 and the bet costs 1, so 10 becomes 29.
    EXPECT_EQ(user()->getCoinsCount(), 10 + 20 - 1);
}

TEST_F(Tutorial, TheBackKeyDoesNothingDuringTheTutorial)
{
    director().getKeypadDispatcher()->dispatchKey(engine::KeypadDispatcher::Key::Back);
    // Gives a scene change, had the key started one, time to take effect.
    step(60);
    EXPECT_EQ(director().getRunningScene(), screen->getParent());
    EXPECT_TRUE(screen->getRound().getIsHelpMode());
    EXPECT_EQ(helpStep(), 1);
}

// The parameter is the step at which the skip item is tapped.
class Skip : public Tutorial, public ::testing::WithParamInterface<int> {};

TEST_P(Skip, LeavesAnOrdinaryIdleScreenWithTheTrueBalance)
{
    advanceTo(GetParam());
    engine::MenuItem* skip = skipItem();
    ASSERT_NE(skip, nullptr);
    tap(skip);
    EXPECT_FALSE(screen->getRound().getIsHelpMode());
    EXPECT_EQ(screen->getHelpLayer(), nullptr);
    EXPECT_TRUE(screen->getRootMenu()->isEnabled());
    EXPECT_EQ(screen->getRound().getGameState(), GameStateIdle);
    EXPECT_EQ(screen->getRound().getTotalBet(), 0) << "no bet is left pending";
    EXPECT_EQ(screen->getBetCountLabel(BetSlotApple)->getString(), "00");
    EXPECT_EQ(screen->getWinLabel()->getCurrentCount(), 0);
    EXPECT_EQ(screen->getWinLabel()->getZOrder(), 0);
    EXPECT_EQ(screen->getCoinsLabel()->getCurrentCount(), 100);
    // Longer than the 3.2 s and 1.1 s waits of a gamble step together, so a step still scheduled
    // at the skip would have run by now.
    stepSeconds(5);
    EXPECT_FALSE(screen->getRound().getIsHelpMode()) << "no delayed step brings the tutorial back";
    EXPECT_EQ(user()->getCoinsCount(), 100);

    tap(screen->getBetMenuItem(BetSlotApple));
    tap(screen->getPlayMenuItem());
    // The win is random here and so is read from the round; it is already in the balance before
    // the animation has settled.
    EXPECT_EQ(user()->getCoinsCount(), 100 + screen->getRound().getWinCoins() - 1) << "an ordinary round settles";
}

// Step 0 has run by the time the screen is built, and the tap at step 9 ends the tutorial, so
// these are the steps that can be skipped from.
INSTANTIATE_TEST_SUITE_P(Tutorial, Skip, ::testing::Values(1, 2, 3, 4, 5, 6, 7, 8, 9));
