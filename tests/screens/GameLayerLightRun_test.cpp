// What a round shows on the stage: the main light run and its timing, small and big lucky
// runs, the three special runs of the rescue round, the blinking winning slots and the
// big and mega win banners.
#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "PlayScreenFixture.h"
#include "data/AppSetting.h"
#include "engine/render/TextureCache.h"

using namespace playtest;

namespace {

// Base of every fixture in this group: the play screen is on the stage with a balance far above
// any bet placed here, so a test can choose a square and step frames without running short of
// coins.
class LightRun : public PlayScreenTest {
protected:
    // The order matters: the base fixture is set up first, then the balance is changed, and the
    // screen comes last so that it starts with the million already in the profile.
    void SetUp() override
    {
        PlayScreenTest::SetUp();
        user()->setCoinsCount(1000000);
        runningScreen();
    }
    // With one coin on each of the eight slots, a stop on an ordinary square has a bet to pay on,
    // so the round ends with a win to collect.
    void betEverySlot()
    {
        for (int slot = 1; slot <= 8; ++slot)
            bet(slot);
    }
    engine::Point square(int position) const { return screen->getSymbolPosition(position); }
    // Lights are numbered from 0 here, but from 1 in the failure messages: lucky(0) is "light 1".
    engine::Point lucky(int light) const { return screen->getLuckySprite(light)->getPosition(); }
    // The jump sound is played once per step of the lucky lights, so this count serves as their
    // step counter.
    size_t jumps() const { return effects("jump.wav"); }
    static bool isLucky(int position) { return position == 9 || position == 21; }
};

} // namespace

// The ring has 24 squares, four sides of six steps, with the corners at 0, 6, 12 and 18. The
// positions 24 and -1 check the wrap in both directions: 24 is square 0 again and -1 is square 23,
// one row below the top left corner.
TEST_F(LightRun, TheRingIsTheBorderOfASevenBySevenGridWalkedClockwise)
{
    // Columns lie 59.1 apart and rows 58.9. Position 9, for example, is three rows down the right
    // side: x = 63 + 6 * 59.1 = 417.6 and y = 618 - 3 * 58.9 = 441.3.
    const struct {
        int position;
        engine::Point point;
    } cases[] = {
        {0, {63, 618}}, {6, {63 + 6 * 59.1f, 618}}, {12, {63 + 6 * 59.1f, 618 - 6 * 58.9f}},
        {18, {63, 618 - 6 * 58.9f}}, {23, {63, 618 - 58.9f}}, {24, {63, 618}}, {-1, {63, 618 - 58.9f}},
        {9, {63 + 6 * 59.1f, 618 - 3 * 58.9f}}, {15, {63 + 3 * 59.1f, 618 - 6 * 58.9f}},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(square(c.position).x, c.point.x, 1e-3) << c.position;
        EXPECT_NEAR(square(c.position).y, c.point.y, 1e-3) << c.position;
    }
}

// Follows one run from its first interval to the collected win. Lucky squares are left out because
// a stop there starts a second run, which would delay the pending win and add its own lights.
TEST_F(LightRun, TheMainRunCoversFourLapsSpeedsUpThenSlowsAndStopsOnTheDrawnSquare)
{
    betEverySlot();
    ASSERT_TRUE(playWhenSpinGives([](int drawn) { return !isLucky(drawn); }));
    int start = screen->getLightStart(), target = screen->getLightTarget(), drawn = screen->getRound().getWinIndex();
    // 96 is four laps of 24 squares. The target is not wrapped, so subtracting the start from it
    // gives the number of steps directly.
    EXPECT_EQ(target, drawn + 96);
    // The interval begins 0.2 s above the cruising one, which is 2.38 s shared over the target.
    // For square 4 that is 2.38 / 100 + 0.2 = 0.2238 s, falling to 0.0238 s after eight steps.
    float interval = 2.38f / float(drawn + 96) + 0.2f;
    EXPECT_FLOAT_EQ(screen->getLightInterval(), interval);
    int steps = target - start;
    // Start and drawn square both lie in 0 to 23, which gives the bounds: 96 + 0 - 23 = 73 steps
    // at least and 96 + 23 - 0 = 119 at most.
    ASSERT_GE(steps, 73);
    ASSERT_LE(steps, 119);
    // Goes frame by frame so that the interval is read right after the eighth step, when the
    // speeding up is over.
    while (screen->getLightStep() < 8)
        step(1);
    EXPECT_NEAR(screen->getLightInterval(), interval - 0.2f, 1e-5) << "eight steps 0.025 s faster each";
    for (int i = 1; i <= 3; ++i)
        EXPECT_TRUE(screen->getTailSprite(i - 1)->isVisible());
    ASSERT_TRUE(runUntilSettled());
    EXPECT_EQ(screen->getLightStep(), steps);
    // The slowing down adds 0.56 s in all, more than the 0.2 s taken off at the start, so the
    // light ends slower than it began.
    EXPECT_NEAR(screen->getLightInterval(), interval - 0.2f + 8 * 0.07f, 1e-4) << "eight steps 0.07 s slower each";
    EXPECT_EQ(screen->getLightSprite()->getPosition(), square(drawn));
    // The tail belongs to the moving light only: all three sprites that were visible at speed must
    // be hidden again at the stop.
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(screen->getTailSprite(i)->isVisible()) << "tail " << i;
    EXPECT_EQ(screen->getRound().getGameState(), GameStateWinPending);

    // Two presses are needed: with a win pending the first one only collects, and the second
    // starts a round with the same bets.
    screen->playMenuItemAction(nullptr); // collect
    screen->playMenuItemAction(nullptr);
    EXPECT_EQ(screen->getLightStart(), drawn) << "the next run starts where this one stopped";
}

TEST_F(LightRun, TheLightTicksOnEachOfItsStepsAndNotAFrameLonger)
{
    // Each round starts where the last stopped, so this order gives runs of 119 (the longest),
    // 93, 80 and 96 steps.
    betEverySlot();
    // Steps are drawn + 96 - start, and the start is the previous stop. From 0 to 23 is 119 steps,
    // then 20 + 96 - 23 = 93, 4 + 96 - 20 = 80, and 4 + 96 - 4 = 96 when the light returns to its
    // own square. Changing the order changes the step counts.
    const struct {
        int drawn, steps;
    } runs[] = {{23, 119}, {20, 93}, {4, 80}, {4, 96}};
    for (const auto& run : runs) {
        SCOPED_TRACE(std::to_string(run.steps) + " steps");
        // From the second run on, the previous win is still pending. It has to be collected first,
        // since a press of play would otherwise collect instead of spinning.
        if (screen->getRound().getGameState() == GameStateWinPending)
            screen->playMenuItemAction(nullptr); // collect
        audio->clearEvents();
        ASSERT_TRUE(playWhenSpinGives([&](int drawn) { return drawn == run.drawn; }));
        ASSERT_EQ(screen->getLightTarget() - screen->getLightStart(), run.steps);
        // The frame numbers of steps and ticks are gathered separately and compared as whole
        // lists, so a missing, late or extra tick shows up as well as a wrong count.
        std::vector<int> stepFrames, tickFrames;
        // Taken before the first frame, so that the first step already counts as a change of
        // position.
        engine::Point light = screen->getLightSprite()->getPosition();
        // 0 stands for no tick yet; the first tick has no predecessor that could still be
        // sounding.
        unsigned lastTick = 0;
        // The loop does not stop with the light but goes on to just under 12 seconds, so that a
        // tick after the last step would be caught.
        for (int frame = 1; frame < 60 * 12; ++frame) {
            step(1);
            if (screen->getLightSprite()->getPosition() != light)
                stepFrames.push_back(frame);
            light = screen->getLightSprite()->getPosition();
            for (const auto& event : audio->getEvents()) {
                if (event.kind != engine::RecordingBackend::Kind::PlayEffect || event.name != "spin.wav")
                    continue;
                tickFrames.push_back(frame);
                // Checked before lastTick is replaced: by the time a new tick has been played, the
                // one before it must have ended or been stopped.
                EXPECT_EQ(audio->getSoundingEffects().count(lastTick), 0u) << "the last tick goes on under this one";
                lastTick = event.id;
            }
            // Emptied after every frame, so an event found in the next pass belongs to that frame.
            audio->clearEvents();
        }
        ASSERT_EQ(int(stepFrames.size()), run.steps);
        EXPECT_EQ(tickFrames, stepFrames) << "a tick on the frame of each step, none after the last";
    }
}

TEST_F(LightRun, ASmallLuckyRunSendsOneLightEachWayToTheTwoPaidSquares)
{
    betEverySlot();
    ASSERT_TRUE(playWhenSpinGives([](int drawn) { return drawn == 9; }));
    // Both paid squares are fixed as soon as play is pressed, so they can be read before the
    // lights have moved and compared with where the lights end.
    int first = screen->getRound().getSmallLuckyIndex1(), second = screen->getRound().getSmallLuckyIndex2();
    ASSERT_TRUE(runUntilSettled());
    EXPECT_EQ(lucky(1), square(first)) << "light 2 ran counter-clockwise";
    EXPECT_EQ(lucky(0), square(second)) << "light 1 ran clockwise";
    // Adding 24 before the remainder keeps each distance positive across square 0. With first = 15
    // and second = 3, light 2 takes (9 - 15 + 24) % 24 = 18 steps back and light 1 takes (3 - 9 +
    // 24) % 24 = 18 steps forward, 36 jumps together.
    EXPECT_EQ(jumps(), size_t((9 - first + 24) % 24 + (second - 9 + 24) % 24));
    // A small run uses two lights, so the third must stay hidden.
    EXPECT_FALSE(screen->getLuckySprite(2)->isVisible());
    EXPECT_EQ(screen->getLightSprite()->getOpacity(), 255);
    EXPECT_EQ(screen->getLightSprite()->numberOfRunningActions(), 0u) << "the stop square's blinking ended";
    EXPECT_EQ(screen->getRound().getGameState(), GameStateWinPending);
}

TEST_F(LightRun, ABigLuckyTrainRunsFromTheLuckySquareOntoTheThreePaidSquares)
{
    betEverySlot();
    ASSERT_TRUE(playWhenSpinGives([](int drawn) { return drawn == 21; }));
    int end = screen->getRound().getBigLuckyIndex();
    ASSERT_TRUE(runUntilSettled());
    // The train makes two whole laps and then goes from 21 on to the end: 48 + (24 - 21) + end.
    // For end = 5 that is 56 jumps, one per step of the whole train rather than one per light.
    EXPECT_EQ(jumps(), size_t(51 + end));
    // Light 1 leads and the others follow one square apart. With end = 0 they stand on 0, -1 and
    // -2, which the ring wraps to 0, 23 and 22.
    for (int light = 0; light < 3; ++light)
        EXPECT_EQ(lucky(light), square(end - light)) << "light " << light + 1;
    EXPECT_EQ(screen->getLightSprite()->getOpacity(), 255);
    EXPECT_EQ(screen->getRound().getGameState(), GameStateWinPending);
}

// One special run: the slot to bet on, the bonus that must follow, and the squares its lights may
// end on. The length of the outer list is also the number of lights checked.
struct SpecialCase {
    BetSlot slot;
    ExtraBonusType extra;
    std::vector<std::vector<int>> squares; // where each lucky light may end, light 1 first
};

// Found by GoogleTest through the argument's type, so that a failing case is named by its bonus
// and not printed as raw bytes.
void PrintTo(const SpecialCase& c, std::ostream* os)
{
    *os << "special run " << int(c.extra);
}

class SpecialRun : public LightRun, public ::testing::WithParamInterface<SpecialCase> {};

TEST_P(SpecialRun, TheRescueRoundsSpecialRunLightsItsSquares)
{
    const SpecialCase& c = GetParam();
    // Replaces the million set by the fixture. The round is played once without searching for a
    // draw, so this balance and the single bet must lead to the special run by themselves; the
    // assert on the bonus type confirms it before the lights are judged.
    user()->setCoinsCount(19);
    bet(c.slot);
    screen->playMenuItemAction(nullptr);
    ASSERT_EQ(screen->getRound().getExtraBonusType(), c.extra);
    ASSERT_TRUE(runUntilSettled());
    // Each light is compared with its own list alone. Where a list holds two squares either one
    // passes, whatever the other light chose.
    for (size_t light = 0; light < c.squares.size(); ++light) {
        bool onOne = false;
        for (int position : c.squares[light])
            onOne = onOne || lucky(int(light)) == square(position);
        EXPECT_TRUE(onOne) << "light " << light + 1;
    }
    EXPECT_EQ(screen->getRound().getGameState(), GameStateWinPending);
    // This holds for all three bonuses: the main light's stop does not depend on which special run
    // follows.
    EXPECT_EQ(screen->getLightSprite()->getPosition(), square(3)) << "the main light stopped on Bar120";
}

// The three cases differ in the slot bet on, and that decides the bonus. The last one has two
// possible ends per light, on opposite corners of the ring.
INSTANTIATE_TEST_SUITE_P(LightRun, SpecialRun,
    ::testing::Values(SpecialCase{BetSlotApple, ExtraBonusDaSiXi, {{10}, {16}, {22}}},
                      SpecialCase{BetSlotSeven, ExtraBonusDaSanYuan, {{7}, {20}}},
                      SpecialCase{BetSlotRing, ExtraBonusXiaoSanYuan, {{0, 12}, {6, 18}}}));

TEST_F(LightRun, TheWinningSlotsButtonAndCounterBlink)
{
    // Two bets but one winner: Apple has to be on the board too, to show that a losing bet's
    // button stays still.
    bet(BetSlotApple);
    bet(BetSlotOrange);
    ASSERT_TRUE(playWhenSpinGives([](int drawn) { return drawn == 0; })); // Orange10
    ASSERT_TRUE(runUntilSettled());
    EXPECT_GT(screen->getBetMenuItem(BetSlotOrange)->numberOfRunningActions(), 0u);
    EXPECT_GT(screen->getBetCountLabel(BetSlotOrange)->numberOfRunningActions(), 0u);
    EXPECT_EQ(screen->getBetMenuItem(BetSlotApple)->numberOfRunningActions(), 0u);
    // Three blinks of 0.8 s take 2.4 s, so after 2.5 s the button must be at rest and back at full
    // opacity.
    stepSeconds(2.5f);
    EXPECT_EQ(screen->getBetMenuItem(BetSlotOrange)->numberOfRunningActions(), 0u) << "three blinks of 0.8 s";
    EXPECT_EQ(screen->getBetMenuItem(BetSlotOrange)->getOpacity(), 255);
}

// Calm lights: the lucky lights step at most about seven times a second, the stop square
// and the winning slot stay lit instead of blinking, and the banner fades in without its
// spinning rays or its pop.
TEST_F(LightRun, CalmLightsRunTheLuckyLightsSlowlyAndNothingBlinksOrSpins)
{
    // Switched on before the round is played, so that the run, the stop and the winning slots all
    // take place under it.
    DataSource::sharedDataSource()->getAppSetting()->setIsReduceFlashingOn(true);
    betEverySlot();
    ASSERT_TRUE(playWhenSpinGives([](int drawn) { return drawn == 9; }));
    // From the stop on the lucky square to the last lucky step.
    for (int i = 0; i < 60 * 30 && jumps() == 0; ++i)
        step(1);
    // The count starts from the jumps already heard, so the first gap measured lies between two
    // real lucky steps. 1000 is a start value larger than any expected gap; gaps are counted in
    // frames.
    int frames = 0, lastJumps = int(jumps()), shortestGap = 1000, sinceJump = 0;
    uint8_t dimmest = 255;
    // Ends when the round leaves the running state; the limit of 3600 frames, one minute, keeps a
    // run that never settles from hanging the test.
    while (screen->getRound().getGameState() == GameStateRunning && frames < 60 * 60) {
        step(1);
        ++frames;
        ++sinceJump;
        // Keeping the lowest value over all frames catches even a blink that lasts a single frame.
        dimmest = std::min(dimmest, screen->getLightSprite()->getDisplayedOpacity());
        if (int(jumps()) != lastJumps) {
            shortestGap = std::min(shortestGap, sinceJump);
            sinceJump = 0;
            lastJumps = int(jumps());
        }
    }
    ASSERT_EQ(screen->getRound().getGameState(), GameStateWinPending);
    // At 60 frames a second, 8 frames are 0.133 s, which is at most 7.5 steps a second.
    EXPECT_GE(shortestGap, 8) << "lucky steps at least 0.13 s apart";
    EXPECT_EQ(dimmest, 255) << "the stop square's light never blinked";
    // Holds the largest scale that any slot reaches during the next second; which slots win
    // depends on the two paid squares, so all eight are looked at.
    float raised = 1;
    for (int i = 0; i < 60; ++i) {
        step(1);
        for (int slot = 1; slot <= 8; ++slot)
            ASSERT_EQ(screen->getBetMenuItem(slot)->getOpacity(), 255) << "slot " << slot << " blinked";
        for (int slot = 1; slot <= 8; ++slot)
            raised = std::max(raised, screen->getBetMenuItem(slot)->getScale());
    }
    EXPECT_GT(raised, 1.05f) << "a winning slot stands out by its size instead";
}

TEST_F(LightRun, CalmLightsBringTheBannerInWithoutSpinningRaysOrAPop)
{
    DataSource::sharedDataSource()->getAppSetting()->setIsReduceFlashingOn(true);
    // Apple alone on square 5 wins three times the total bet, which is enough for a banner.
    bet(BetSlotApple, 1);
    ASSERT_TRUE(playWhenSpinGives([](int drawn) { return drawn == 5; }));
    ASSERT_TRUE(runUntilSettled());
    // The extra reference keeps the banner alive after the screen removes it, so that the loop
    // below can end on its missing parent.
    engine::RefPtr<engine::Node> banner(screen->getWinEffectNode());
    ASSERT_NE(banner.get(), nullptr);
    // The amount label is one of these children, so its counting must not appear as a running
    // action either.
    for (const auto& child : banner->getChildren())
        EXPECT_EQ(child->numberOfRunningActions(), 0u) << "nothing on the banner spins";
    EXPECT_NE(banner->getChildByTag(GameLayer::kWinBannerAmountTag), nullptr) << "the amount still counts";
    // The scale is read on every frame until the banner leaves the screen, which covers its entry
    // and its exit.
    while (banner->getParent()) {
        EXPECT_EQ(banner->getScale(), 1.f) << "no pop, no swell";
        step(1);
    }
}

// What is bet, and what must be seen and heard for it. The trailing fields have defaults, so the
// cases in the published language can leave them out.
struct BannerCase {
    std::vector<std::pair<BetSlot, int>> bets;
    const char* picture; // null: no banner
    const char* sound;
    bool chinese = false;
    // The maker's tree has only the published picture: Chinese shows it too.
    const char* missingVariant = nullptr;
};

void PrintTo(const BannerCase& c, std::ostream* os)
{
    *os << (c.picture ? c.picture : "no banner");
}

class WinBanner : public LightRun, public ::testing::WithParamInterface<BannerCase> {};

// Every case stops on position 5 (Apple3), so the win is three times the Apple bet.
TEST_P(WinBanner, TheBannerFollowsTheWinAsAMultipleOfTheBets)
{
    const BannerCase& c = GetParam();
    // The screen already exists at this point, so the case also requires the picture to be chosen
    // by the language in force when the banner is made.
    if (c.chinese)
        quenvale::QVLanguageHelper::setCurrentLanguage(quenvale::kQVLanguageChinese);
    // With the Chinese picture gone from the cache, the banner has to fall back to the one named
    // in the case.
    if (c.missingVariant)
        engine::TextureCache::getInstance()->removeTextureForKey(c.missingVariant);
    for (const auto& [slot, count] : c.bets)
        bet(slot, count);
    ASSERT_TRUE(playWhenSpinGives([](int drawn) { return drawn == 5; }));
    ASSERT_TRUE(runUntilSettled());
    // The sound is checked before the branch below because a win without a banner has one too.
    EXPECT_EQ(effects(c.sound), 1u);
    // Kept, so that the banner can still be asked for its parent once the screen let it go.
    engine::RefPtr<engine::Node> banner(screen->getWinEffectNode());
    if (!c.picture) {
        EXPECT_EQ(banner.get(), nullptr);
        return;
    }
    ASSERT_NE(banner.get(), nullptr);
    // Compares the texture itself with the cached one, so a banner of the right kind in the wrong
    // language fails.
    EXPECT_EQ(static_cast<engine::Sprite*>(banner.get())->getTexture(), engine::TextureCache::getInstance()->textureForKey(c.picture));
    // The amount won counts up on the banner from 0 and reaches the win while it shows.
    auto* amount = dynamic_cast<AnimatedLabel*>(banner->getChildByTag(GameLayer::kWinBannerAmountTag));
    ASSERT_NE(amount, nullptr);
    EXPECT_EQ(amount->getTargetCount(), screen->getRound().getWinCoins());
    // Read right after settling, while the count is still under way; a label set to the full win
    // at once would fail here.
    EXPECT_LT(amount->getCurrentCount(), amount->getTargetCount()) << "it starts below the win";
    stepSeconds(1.5f);
    EXPECT_EQ(amount->getString(), std::to_string(screen->getRound().getWinCoins())) << "shown in full before it fades";
    stepSeconds(1.2f);
    EXPECT_EQ(screen->getWinEffectNode(), nullptr);
    EXPECT_EQ(banner->getParent(), nullptr);
    // The cheer and the coins accompany both sizes of banner; only the sound named in the case
    // differs.
    EXPECT_EQ(effects("mega_win_cheer.wav"), 1u);
    EXPECT_EQ(effects("mega_win_coins.wav"), 1u);
}

// Apple pays 3 per coin here and Bar pays nothing, so the Bar coins only lower the multiple: 3 / 1
// = 3 gives the mega banner, 6 / 3 = 2 the big one, and 6 / 4 = 1.5 none.
INSTANTIATE_TEST_SUITE_P(LightRun, WinBanner,
    ::testing::Values(BannerCase{{{BetSlotApple, 1}}, "GameLayer/MegaWin.pvr.ccz", "mega_win.wav"},
                      BannerCase{{{BetSlotApple, 2}, {BetSlotBar, 1}}, "GameLayer/BigWin.pvr.ccz", "bar50.wav"},
                      BannerCase{{{BetSlotApple, 1}}, "GameLayer/MegaWin_z.pvr.ccz", "mega_win.wav", true},
                      BannerCase{{{BetSlotApple, 2}, {BetSlotBar, 1}}, "GameLayer/BigWin_z.pvr.ccz", "bar50.wav", true},
                      BannerCase{{{BetSlotApple, 1}}, "GameLayer/MegaWin.pvr.ccz", "mega_win.wav", true,
                          "GameLayer/MegaWin_z.pvr.ccz"},
                      BannerCase{{{BetSlotApple, 2}, {BetSlotBar, 2}}, nullptr, "win.wav"}));
