// GameLayer: what a round shows once it is settled: the light running round the ring,
// lucky and special runs, the blinking of the winning slots and the big and mega win
// banners. Every run moves at most one square per frame: the time since the last step is
// reset, not reduced, after each step, so step times round up to whole frames. The main
// light ticks on each of its steps: a tick rings until the next one cuts it short, so a run
// of any length sounds from its first step to its last and not a frame longer.
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/EaseBackOut.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/ParticleSystemQuad.h"
#include "ZEVav/QVResPoint.h"
#include "data/AppSetting.h"
#include "data/DataSource.h"
#include "screens/GameLayer.h"
#include "screens/ScreenLayout.h"
#include "ui/AnimatedLabel.h"
#include "ui/GameSound.h"
#include "game/Slots.h"
#include "game/Symbol.h"

using namespace engine;

namespace {

// Number of squares on the ring. Both lap constants must stay whole multiples of it (96 = 4 x 24,
// 72 = 3 x 24); otherwise wrapping a finished target would give a different square from the one
// the round chose.
constexpr int kRing = 24;
constexpr int kMainRunLaps = 96;        // four laps, added to the stop square
constexpr int kBigLuckyLaps = 72;       // three laps, added to the train's end
constexpr float kSpeedUp = 0.025f;      // per step over the first eight steps
constexpr float kSlowDown = 0.07f;      // per step over the last eight steps
constexpr float kJumpInterval = 0.05f;  // lucky and special runs
// Eight speed-ups take 8 x 0.025 = 0.2 off this, leaving 0.03 s a step at full speed. A starting
// value of 0.2 or less would bring the interval down to zero or below.
constexpr float kBigLuckyInterval = 0.23f;
constexpr float kBlinkSeconds = 0.4f;
// Calm lights: the lucky and special runs step three times slower, nothing blinks and the
// banners come in without their spinning rays.
constexpr float kCalmJumpInterval = 0.15f;
constexpr float kCalmRaise = 1.12f;

// Read afresh on each call, so a change of the setting reaches a lucky or special run at its next
// frame, through jumpInterval().
bool calmLights()
{
    return DataSource::sharedDataSource()->getAppSetting()->getIsReduceFlashingOn();
}

float jumpInterval()
{
    return calmLights() ? kCalmJumpInterval : kJumpInterval;
}

// Brings a position back to 0..23. C++ keeps the sign of the dividend in %, hence the added ring:
// -4 gives (-4 + 24) % 24 = 20, and 101 gives 5.
int wrap(int position)
{
    return ((position % kRing) + kRing) % kRing;
}

// Both forms last 0.8 s per blink and end fully lit at normal size. For three blinks the calm one
// takes 0.2 + (2.4 - 0.4) + 0.2 = 2.4 s, the same as three fades out and in.
FiniteTimeAction* blink(unsigned times)
{
    // As long as the blinks would take, lit all the while and raised a little: marked by its
    // size, not by flashing.
    if (calmLights())
        return Sequence::create(ScaleTo::create(kBlinkSeconds / 2, kCalmRaise),
            DelayTime::create(2 * kBlinkSeconds * float(times) - kBlinkSeconds), ScaleTo::create(kBlinkSeconds / 2, 1));
    return Repeat::create(Sequence::create(FadeOut::create(kBlinkSeconds), FadeIn::create(kBlinkSeconds)), times);
}

// Takes one point for each supported layout and lets QVResPoint choose. Callers that need a single
// number pass it as x with a zero y and read x back.
Point layoutPoint(Point design480, Point design768, Point device960, Point device1136)
{
    quenvale::QVResPoint* value = quenvale::QVResPoint::create();
    value->setPoint(design480, quenvale::kQVFitResolution480x800);
    value->setPoint(design768, quenvale::kQVFitResolution768x1024);
    value->setPoint(device960, quenvale::kQVResolution640x960);
    value->setPoint(device1136, quenvale::kQVResolution640x1136);
    return value->getPoint();
}

} // namespace

// Shows a result the round has already drawn: the run ends on getWinIndex(), so the round must
// have been played before this is called.
void GameLayer::startLightRun()
{
    // Must come before lightTarget is overwritten: the light starts where the previous run's
    // target lay. A last target of 101 starts this run from square 5.
    lightStart = wrap(lightTarget);
    lightTarget = round.getWinIndex() + kMainRunLaps;
    lightStep = 0;
    lightElapsed = 0;
    // The 0.2 is what the eight speed-ups take away again, so the first term is the cruising
    // interval. With win index 0 the run starts at about 0.225 s a step and cruises at 2.38 / 96,
    // about 0.025 s.
    lightInterval = 2.38f / float(round.getWinIndex() + kMainRunLaps) + 0.2f;
    lightSprite->stopAllActions();
    // Stopping a blink halfway leaves the light partly faded, so full opacity is set by hand.
    lightSprite->setOpacity(255);
    for (auto& lucky : luckySprites)
        lucky->setVisible(false);
    schedule(&GameLayer::updateSpin);
}

// Says whether the light may step in this frame. With frames of 0.02 s and an interval of 0.05 s,
// it returns true on the third frame, at 0.06, and the extra 0.01 is dropped.
bool GameLayer::advanceLight(float dt, float interval)
{
    lightElapsed += dt;
    if (lightElapsed <= interval)
        return false;
    lightElapsed = 0;
    return true;
}

// Call it before lightStep is raised: it then sees 0 to 7 and shortens exactly eight steps. The
// main run and the big lucky run both rely on this.
void GameLayer::speedLight()
{
    if (lightStep <= 7)
        lightInterval -= kSpeedUp;
}

// One frame of the main run. lightStart stays fixed while lightStep counts up, and head is their
// sum, left unwrapped so that it can pass the stop square on earlier laps without ending the run.
void GameLayer::updateSpin(float dt)
{
    if (!advanceLight(dt, lightInterval))
        return;
    speedLight();
    lightStep += 1;
    int head = lightStart + lightStep;
    lightSprite->setPosition(getSymbolPosition(head));
    tickLight();
    int remaining = lightTarget - lightStart;
    // Tails appear one by one at the start and shrink away over the last steps.
    constexpr int hideAt[3] = {4, 6, 8};
    for (int i = 0; i < 3; ++i) {
        // Positions go in unwrapped. On the first step from square 0 the tails ask for 0, -1 and
        // -2, so getSymbolPosition() has to cope with values on both sides of the ring.
        tailSprites[i]->setPosition(getSymbolPosition(head - 1 - i));
        if (lightStep == i + 1)
            tailSprites[i]->setVisible(true);
        // The rearmost tail goes first. In a run of 73 steps, tail 2 disappears at step 65, tail 1
        // at 67 and tail 0 at 69.
        if (remaining == lightStep + hideAt[i])
            tailSprites[i]->setVisible(false);
    }
    // Lengthens the waits after each of the last eight steps; the raise made on the final step is
    // not used, as the run ends there.
    if (lightStep >= remaining - 7)
        lightInterval += kSlowDown;
    if (head != lightTarget)
        return;
    // Unscheduled before going on, because the next run reuses lightStart, lightTarget and
    // lightStep, which this update would otherwise keep moving.
    unschedule(&GameLayer::updateSpin);
    continueAfterMainRun();
}

// loopSoundId is shared with the gamble's roll, so the first tick of a run also cuts off a roll
// sound that is still playing.
void GameLayer::tickLight()
{
    GameSound* sound = GameSound::sharedGameSound();
    sound->stopEffect(loopSoundId);
    loopSoundId = sound->playEffect(SoundEffectSpin);
}

// Picks what follows the main run; each path ends in one call of finishOneBet(), at once or when
// its extra run is over. The lucky squares 9 and 21 are tested first, so an extra bonus gets its
// own run only when the light stops elsewhere.
void GameLayer::continueAfterMainRun()
{
    int stop = wrap(lightTarget);
    if (stop == 9) {
        startSmallLuckyRun();
    } else if (stop == 21) {
        startBigLuckyRun();
    } else if (round.getExtraBonusType() == ExtraBonusDaSanYuan) {
        daSanYuan();
    } else if (round.getExtraBonusType() == ExtraBonusXiaoSanYuan) {
        xiaoSanYuan();
    } else if (round.getExtraBonusType() == ExtraBonusDaSiXi) {
        daSiXi();
    } else {
        lightSprite->runAction(blink(2));
        finishOneBet();
    }
}

// A hundred blinks last 80 s, meant to outlast the lucky run; endLuckyRun() cuts them short.
void GameLayer::blinkLightSprite()
{
    lightSprite->runAction(blink(100));
}

// Needs the main light on square 9. The phase counts down: 2 is the counter-clockwise leg, 1 the
// clockwise one.
void GameLayer::startSmallLuckyRun()
{
    smallLuckyPhase = 2;
    lightStart = 9;
    // Compared later with a wrapped position, so it must lie in 0..23 or the leg would not end.
    lightTarget = round.getSmallLuckyIndex1();
    lightStep = 0;
    lightElapsed = 0;
    schedule(&GameLayer::updateSmallLucky);
    blinkLightSprite();
}

void GameLayer::startBigLuckyRun()
{
    lightStart = 21;
    // The target keeps its laps, as in the main run. With a lucky index of 5 it is 77, so the
    // train makes 77 - 21 = 56 steps and stops with its lights on 5, 4 and 3.
    lightTarget = round.getBigLuckyIndex() + kBigLuckyLaps;
    lightStep = 0;
    lightElapsed = 0;
    lightInterval = kBigLuckyInterval;
    for (auto& lucky : luckySprites)
        lucky->setOpacity(255);
    schedule(&GameLayer::updateBigLucky);
    blinkLightSprite();
}

void GameLayer::moveLucky(int light, int position)
{
    luckySprites[light]->setVisible(true);
    luckySprites[light]->setPosition(getSymbolPosition(position));
}

// Shared end of both lucky runs, which is why it unschedules both updates though just one of them
// is active.
void GameLayer::endLuckyRun()
{
    unschedule(&GameLayer::updateSmallLucky);
    unschedule(&GameLayer::updateBigLucky);
    finishOneBet();
    // Ends the long blink begun with the lucky run; the opacity is then set because the fade may
    // have been cut at any point.
    lightSprite->stopAllActions();
    lightSprite->setOpacity(255);
}

void GameLayer::updateSmallLucky(float dt)
{
    if (!advanceLight(dt, jumpInterval()))
        return;
    GameSound::sharedGameSound()->playEffect(SoundEffectJump);
    if (smallLuckyPhase == 2) {
        // The second lucky light runs counter-clockwise to the first extra square...
        lightStep -= 1;
        int position = wrap(lightStart + lightStep);
        moveLucky(1, position);
        if (position == lightTarget) {
            smallLuckyPhase = 1;
            lightStart = 9;
            lightTarget = round.getSmallLuckyIndex2();
            lightStep = 0;
            lightElapsed = 0;
        }
        return;
    }
    // ...then the first runs clockwise to the second.
    lightStep += 1;
    int position = wrap(lightStart + lightStep);
    moveLucky(0, position);
    if (position == lightTarget)
        endLuckyRun();
}

// Moves like the main run, speeding up and slowing down, but with three lucky lights in a row in
// place of the light and its tails.
void GameLayer::updateBigLucky(float dt)
{
    if (!advanceLight(dt, lightInterval))
        return;
    speedLight();
    lightStep += 1;
    GameSound::sharedGameSound()->playEffect(SoundEffectJump);
    int head = lightStart + lightStep;
    for (int i = 0; i < 3; ++i) {
        // Lets the train out one light at a time: step 1 shows light 0 on square 22, step 2 has
        // lights 0 and 1 on 23 and 22, and step 3 brings in light 2.
        if (lightStep >= i + 1)
            moveLucky(i, head - i);
    }
    if (lightStep >= lightTarget - lightStart - 7)
        lightInterval += kSlowDown;
    if (head == lightTarget)
        endLuckyRun();
}

// Resets the step and the clock for one leg. The special runs call it again between legs, so the
// scheduled update carries on without being rescheduled.
void GameLayer::startSpecialRun(int phase, int start, int target)
{
    specialPhase = phase;
    lightStart = start;
    lightTarget = target;
    lightStep = 0;
    lightElapsed = 0;
}

// The extra light leaves from the square where the main light stopped, so lightTarget must still
// hold the main run's target here.
void GameLayer::daSanYuan()
{
    startSpecialRun(2, wrap(lightTarget), Slots::sharedSlots()->getSymbolIndex(SymbolTypeStar30));
    schedule(&GameLayer::updateForDaSanYuan);
}

void GameLayer::xiaoSanYuan()
{
    startSpecialRun(2, wrap(lightTarget), Slots::sharedSlots()->getSymbolIndex(SymbolTypePear15));
    schedule(&GameLayer::updateForXiaoSanYuan);
}

// Three legs of six squares from fixed positions: 4 to 10, 10 to 16 and 16 to 22. All targets are
// below 24, as the comparison with a wrapped position requires.
void GameLayer::daSiXi()
{
    startSpecialRun(3, 4, 10);
    schedule(&GameLayer::updateForDaSiXi);
}

// Returns true just once, when the second leg arrives; the caller must then unschedule itself. The
// first leg runs counter-clockwise with light 1, the second clockwise with light 0, and light 1
// stays lit where it stopped.
bool GameLayer::stepTwoPhaseRun(float dt, SymbolType secondTarget)
{
    if (!advanceLight(dt, jumpInterval()))
        return false;
    GameSound::sharedGameSound()->playEffect(SoundEffectJump);
    if (specialPhase == 2) {
        lightStep -= 1;
        int position = wrap(lightStart + lightStep);
        moveLucky(1, position);
        if (position == lightTarget)
            startSpecialRun(1, wrap(lightTarget), Slots::sharedSlots()->getSymbolIndex(secondTarget));
        return false;
    }
    lightStep += 1;
    int position = wrap(lightStart + lightStep);
    moveLucky(0, position);
    return position == lightTarget;
}

void GameLayer::updateForDaSanYuan(float dt)
{
    if (!stepTwoPhaseRun(dt, SymbolTypeMelon20))
        return;
    unschedule(&GameLayer::updateForDaSanYuan);
    finishOneBet();
}

void GameLayer::updateForXiaoSanYuan(float dt)
{
    if (!stepTwoPhaseRun(dt, SymbolTypeOrange10))
        return;
    unschedule(&GameLayer::updateForXiaoSanYuan);
    finishOneBet();
}

void GameLayer::updateForDaSiXi(float dt)
{
    if (!advanceLight(dt, jumpInterval()))
        return;
    GameSound::sharedGameSound()->playEffect(SoundEffectJump);
    lightStep += 1;
    int position = wrap(lightStart + lightStep);
    // Phase 3 moves lucky light 1, phase 2 light 2, phase 1 light 3: one per Apple5 square.
    moveLucky(3 - specialPhase, position);
    if (position != lightTarget)
        return;
    if (specialPhase > 1) {
        startSpecialRun(specialPhase - 1, lightTarget, lightTarget + 6);
        return;
    }
    unschedule(&GameLayer::updateForDaSiXi);
    finishOneBet();
}

// Blinks the bets behind the result. On a lucky square the squares reached by the extra lights
// count instead of the stop square; the symbols of an extra bonus are added to either.
void GameLayer::showWhichSymbol()
{
    Slots* slots = Slots::sharedSlots();
    SymbolType kind = slots->getSymbol(wrap(round.getWinIndex()))->getSymbolType();
    if (kind == SymbolTypeLuckyAnother2) {
        hintSymbolAni(slots->getSymbol(wrap(round.getSmallLuckyIndex1())));
        hintSymbolAni(slots->getSymbol(wrap(round.getSmallLuckyIndex2())));
    } else if (kind == SymbolTypeLuckyTrain) {
        // Same three squares as the train ends on: the index and the two before it, wrapped so
        // that index 0 gives 0, 23 and 22.
        for (int i = 0; i < 3; ++i)
            hintSymbolAni(slots->getSymbol(wrap(round.getBigLuckyIndex() - i)));
    } else {
        hintSymbolAni(slots->getSymbol(wrap(round.getWinIndex())));
    }
    if (round.getExtraBonusType() == ExtraBonusDaSanYuan) {
        hintSymbolAni(Symbol::createWithType(SymbolTypeStar30));
        hintSymbolAni(Symbol::createWithType(SymbolTypeMelon20));
    } else if (round.getExtraBonusType() == ExtraBonusXiaoSanYuan) {
        hintSymbolAni(Symbol::createWithType(SymbolTypePear15));
        hintSymbolAni(Symbol::createWithType(SymbolTypeOrange10));
    }
}

void GameLayer::hintSymbolAni(Symbol* symbol)
{
    if (!symbol)
        return;
    BetSlot slot = betSlotOfSymbolType(symbol->getSymbolType());
    if (slot == BetSlotNone)
        return;
    // The bet button is found by its slot number as tag, counted from 1, while the labels are
    // indexed from 0.
    Node* targets[2] = {rootMenu->getChildByTag(slot), betCountLabels[slot - 1].get()};
    for (Node* target : targets) {
        if (!target)
            continue;
        // Two winning symbols can share a slot. Stopping first restarts the blink instead of
        // running two fades on one node.
        target->stopAllActions();
        target->runAction(blink(3));
    }
}

// Mega is tested before big, so a round that counts as both gets the mega show alone.
void GameLayer::presentWinSize()
{
    GameSound* sound = GameSound::sharedGameSound();
    if (round.isMegaWin()) {
        addCoinRain(true);
        sound->playEffect(SoundEffectMegaWin);
        sound->playEffect(SoundEffectCoinsFall);
        playMegaWinEffect();
    } else if (round.isBigWin()) {
        addCoinRain(false);
        sound->playEffect(SoundEffectBigWin);
        sound->playEffect(SoundEffectCoinsFall);
        playBigWinEffect();
    } else {
        sound->playEffect(SoundEffectWin);
    }
}

// Decoration only: if the particle file can't be loaded, the win is shown without coins. The mega
// rain falls from the top edge in front of the board, the other from lower down and behind it.
void GameLayer::addCoinRain(bool mega)
{
    ParticleSystemQuad* rain = ParticleSystemQuad::create("GameLayer/coin_rain.plist");
    if (!rain)
        return;
    rain->setAutoRemoveOnFinish(true);
    if (mega) {
        rain->setPosition(layoutPoint(Point(240, 800), Point(388, 1024), Point(320, 960), Point(320, 1136)));
        addChild(rain, 12);
        return;
    }
    rain->setPosition(layoutPoint(Point(240, 597), Point(384, 784), Point(320, 720), Point(320, 796)));
    rain->setPosVar(layoutPoint(Point(140, 0), Point(160, 0), Point(280, 0), Point(280, 0)));
    float size = layoutPoint(Point(26, 0), Point(38, 0), Point(32, 0), Point(32, 0)).x;
    rain->setStartSize(size);
    rain->setEndSize(size);
    addChild(rain, -11);
}

void GameLayer::playMegaWinEffect()
{
    playWinBanner(ScreenLayout::languagePicture("GameLayer/MegaWin.pvr.ccz"));
}

void GameLayer::playBigWinEffect()
{
    playWinBanner(ScreenLayout::languagePicture("GameLayer/BigWin.pvr.ccz"));
}

// Shows one banner at a time and hands over to finishWinEffect() after 0.6 + 1 + 1 = 2.6 s, calm
// or not. If the picture can't be loaded, that call is not made either.
void GameLayer::playWinBanner(const std::string& picture)
{
    if (winEffectNode)
        return;
    Sprite* banner = Sprite::create(picture);
    if (!banner)
        return;
    winEffectNode.reset(banner);
    const Size win = getWinSize();
    float raise = layoutPoint(Point(48, 0), Point(120, 0), Point(64, 0), Point(73, 0)).x;
    banner->setAnchorPoint(Point(0.5f, 0.5f));
    banner->setPosition(Point(win.width / 2, win.height / 2 + raise));
    // Lets the banner's fades reach its children too: the shine, the amount and the plate.
    banner->setCascadeOpacityEnabled(true);
    const bool calm = calmLights();
    Sprite* shine = calm ? nullptr : Sprite::create("GameLayer/EffectShine.pvr.ccz");
    if (shine) {
        const Size& size = banner->getContentSize();
        shine->setPosition(Point(size.width / 2, size.height / 2));
        shine->runAction(RepeatForever::create(RotateBy::create(1, 30)));
        banner->addChild(shine, -1);
    }
    // The amount won counts up under the banner's words while it shows.
    if (AnimatedLabel* amount = AnimatedLabel::createWithFont(ScreenLayout::kLedFont, ScreenLayout::number(56, 72))) {
        amount->setColor(Color3B(255, 230, 90));
        amount->enableShadow(Size(2, -2), 1);
        amount->setAnchorPoint(Point(0.5f, 1));
        const Size& size = banner->getContentSize();
        const Point at(size.width / 2, size.height / 2 - ScreenLayout::number(34, 44));
        amount->setPosition(at);
        amount->setTag(kWinBannerAmountTag);
        banner->addChild(amount, 1);
        amount->setTargetCount(round.getWinCoins(), true);
        // A dark plate as wide as the final amount, so the digits read over the shine.
        const float digits = float(std::to_string(round.getWinCoins()).size());
        // At font size 100, a win of 250 has three digits, so the plate is 100 x (2.1 + 1) = 310
        // wide and 110 high.
        const float plateWidth = amount->getFontSize() * (0.7f * digits + 1), plateHeight = amount->getFontSize() * 1.1f;
        LayerColor* plate = LayerColor::create(Color4B(20, 6, 40, 190), plateWidth, plateHeight);
        // The plate is placed by its lower left corner and the amount by the middle of its top
        // edge; these offsets centre the plate on the amount and line up their tops.
        plate->setPosition(Point(at.x - plateWidth / 2, at.y - plateHeight));
        banner->addChild(plate, 0);
    }
    addChild(banner, 12);
    if (calm) {
        // Faded in and out in place: no pop, no spin.
        banner->setOpacity(0);
        banner->runAction(Sequence::create(FadeIn::create(0.6f), DelayTime::create(1), FadeOut::create(1),
                                           CallFunc::create([this] { finishWinEffect(); })));
        return;
    }
    banner->setScale(0);
    // Pops from nothing to slightly over full size and settles, holds for a second, then grows
    // while it fades.
    banner->runAction(Sequence::create(EaseBackOut::create(ScaleTo::create(0.6f, 1)), DelayTime::create(1),
                                       Spawn::create(ScaleTo::create(1, 1.5f), FadeOut::create(1)),
                                       CallFunc::create([this] { finishWinEffect(); })));
}
