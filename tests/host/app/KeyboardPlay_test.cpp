/*
 * Sends each play key as a tap at the point KeyboardPlay gives for it and checks the round
 * afterwards, so key, point and control are tested as one chain. The longer test plays whole
 * rounds in order: bet, spin, change the stake, gamble. A key without a meaning, or any key while
 * no play screen runs, must give no point.
 */
#include "host/app/KeyboardPlay.h"

#include <string>

#include "screens/PlayScreenFixture.h"

using namespace playtest;

namespace {

class KeyboardPlayTest : public PlayScreenTest {
protected:
    /// The key as the host sends it: a tap, through the touch dispatcher, where it points.
    void press(const std::string& key)
    {
        engine::Point at;
        ASSERT_TRUE(KeyboardPlay::pointFor(key, at)) << key;
        auto* touches = director().getTouchDispatcher();
        touches->postEvent({engine::TouchDispatcher::Phase::Began, 0, at});
        touches->postEvent({engine::TouchDispatcher::Phase::Ended, 0, at});
        step(1);
    }
};

} // namespace

TEST_F(KeyboardPlayTest, EveryPlayKeyTapsItsControl)
{
    const struct {
        const char* play;
        const char* gamble;
        int choice;
    } cases[] = {{"space", "b", 1}, {"enter", "s", 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.play) + " then " + c.gamble);
        user()->setCoinsCount(100000);
        runningScreen();
        // Bets pile up: after key 3, slots 1 to 3 hold one bet each and slots 4 to 8 none.
        for (int slot = 1; slot <= 8; ++slot) {
            press(std::to_string(slot));
            for (int other = 1; other <= 8; ++other)
                EXPECT_EQ(screen->getRound().getBetCount(other), other <= slot ? 1 : 0) << "key " << slot << ", slot " << other;
        }
        // With every slot bet, a round whose light stops off the lucky squares (9 and 21) wins.
        int seed = 1;
        // On a ring of 24, position % 12 == 9 holds just for 9 and 21. The loop spins once per
        // seed until one stops elsewhere. Seeding with it again lets the round repeat that draw,
        // so nothing else may draw a number in between.
        for (srand48(seed); Slots::sharedSlots()->spin() % 12 == 9; srand48(++seed)) {
        }
        srand48(seed);
        press(c.play);
        EXPECT_EQ(screen->getRound().getGameState(), GameStateRunning);
        ASSERT_TRUE(runUntilSettled());
        ASSERT_EQ(screen->getRound().getGameState(), GameStateWinPending);
        const int win = screen->getRound().getWinCoins();
        press("left");
        EXPECT_EQ(screen->getRound().getStakeCoins(), 2 * win) << "the left arrow doubles the stake";
        press("right");
        EXPECT_EQ(screen->getRound().getStakeCoins(), win) << "the right arrow halves it";
        press(c.gamble);
        EXPECT_EQ(screen->getRound().getBigSmallChoice(), c.choice);
        EXPECT_EQ(screen->getRound().getGameState(), GameStateRunning) << "the roll runs";
    }
}

TEST_F(KeyboardPlayTest, OnlyPlayKeysOnAPlayScreenPointAnywhere)
{
    engine::Point at;
    EXPECT_FALSE(KeyboardPlay::pointFor("1", at)) << "no play screen runs";
    runningScreen();
    for (const char* other : {"9", "0", "a", "back", "up", ""})
        EXPECT_FALSE(KeyboardPlay::pointFor(other, at)) << other;
    for (const auto& [key, meaning] : KeyboardPlay::keys())
        EXPECT_TRUE(KeyboardPlay::pointFor(key, at)) << key << ": " << meaning;
}
