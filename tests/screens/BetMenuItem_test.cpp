// A bet button held down repeats its bet ever faster; a plain tap bets once; lifting the
// finger after a repetition adds nothing.
#include "PlayScreenFixture.h"

using namespace playtest;

namespace {

// Holds the apple bet button of a running play screen down with raw touch events, steps the clock
// and reads the round's bet count, which pins when a held button repeats. Each test starts from
// 1000 coins. press and release send the same touch id at the button's centre, and a test that
// moves the finger away keeps that id too.
class HeldBet : public PlayScreenTest {
protected:
    void SetUp() override
    {
        PlayScreenTest::SetUp();
        user()->setCoinsCount(1000);
        runningScreen();
        item = screen->getBetMenuItem(BetSlotApple);
        ASSERT_NE(item, nullptr);
    }
    void press() { director().getTouchDispatcher()->touchBegan(0, centreOf(item)); }
    void release() { director().getTouchDispatcher()->touchEnded(0, centreOf(item)); }
    int bets() const { return screen->getRound().getBetCount(BetSlotApple); }

    BetMenuItem* item = nullptr;
};

} // namespace

TEST_F(HeldBet, APlainTapBetsOnce)
{
    tap(item);
    EXPECT_EQ(bets(), 1);
    stepSeconds(1);
    EXPECT_EQ(bets(), 1);
}

TEST_F(HeldBet, RepeatsFiveTimesInTheFirstSecondThenFasterAndNotOnRelease)
{
    press();
    // Each check falls between two repeats, here 0.95 s between 0.8 and 1.0, so a small rounding
    // of the steps cannot carry a bet across it.
    stepSeconds(0.95f);
    EXPECT_EQ(bets(), 4) << "at 0.2, 0.4, 0.6 and 0.8 s";
    stepSeconds(0.1f);
    EXPECT_EQ(bets(), 5) << "and at 1.0 s";
    stepSeconds(0.3f);
    EXPECT_EQ(bets(), 8) << "then every 0.1 s: 1.1, 1.2 and 1.3 s";
    stepSeconds(0.1f);
    EXPECT_EQ(bets(), 11) << "1.4 s, then every 0.02 s: 1.42 and 1.44 s";
    // At 0.02 s a bet, 0.5 s holds 25 bets; one may fall on either side.
    stepSeconds(0.5f);
    EXPECT_NEAR(bets(), 11 + 25, 1);
    release();
    int held = bets();
    stepSeconds(0.5f);
    EXPECT_EQ(bets(), held) << "lifting the finger neither bets nor keeps repeating";
}

TEST_F(HeldBet, SlidingOffTheButtonStopsTheRepetition)
{
    press();
    stepSeconds(0.45f);
    director().getTouchDispatcher()->touchMoved(0, engine::Point(240, 500));
    int held = bets();
    stepSeconds(1);
    director().getTouchDispatcher()->touchEnded(0, engine::Point(240, 500));
    EXPECT_EQ(held, 2);
    EXPECT_EQ(bets(), 2);
}
