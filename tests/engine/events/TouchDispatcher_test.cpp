// Touch dispatch: priority order, claiming, swallowing, standard handlers, and handlers
// that come and go while a touch is being dispatched.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/events/TouchDispatcher.h"

using namespace engine;

namespace {

// Records what reached it into a shared log, tagged with its name.
class Recorder : public TargetedTouchDelegate, public StandardTouchDelegate {
public:
    // The log is held by reference so that several recorders share one sequence, and it has to
    // outlive them. The claim flag becomes the answer of onTouchBegan.
    Recorder(std::string label, std::vector<std::string>& sink, bool claim = true)
        : name(std::move(label)), log(sink), claims(claim) {}

    bool onTouchBegan(Touch*) override
    {
        log.push_back(name + " began");
        // Lets a test change the dispatcher from inside a handler, after the log entry and before
        // the answer is given.
        if (onBegan)
            onBegan();
        return claims;
    }
    void onTouchMoved(Touch*) override { log.push_back(name + " moved"); }
    void onTouchEnded(Touch*) override { log.push_back(name + " ended"); }
    void onTouchCancelled(Touch*) override { log.push_back(name + " cancelled"); }
    // The batch size tells one call with two touches from two calls with one touch each.
    void onTouchesBegan(const std::vector<Touch*>& touches) override
    {
        log.push_back(name + " all began " + std::to_string(touches.size()));
    }
    void onTouchesEnded(const std::vector<Touch*>&) override { log.push_back(name + " all ended"); }

    std::string name;
    std::vector<std::string>& log;
    bool claims;
    std::function<void()> onBegan;
};

using Log = std::vector<std::string>;

} // namespace

TEST(TouchDispatcher, LowerPriorityFirstAndASwallowingClaimStopsTheTouch)
{
    Log log;
    TouchDispatcher dispatcher;
    Recorder screenMenu("menu", log), alertLayer("alert", log), alertButtons("buttons", log, false);
    // Registered in the reverse of the order they are asked in: -148, -147, -128. The buttons
    // decline and so hear no end, while alert claims and swallows, and menu is not asked at all.
    dispatcher.addTargetedDelegate(&screenMenu, -128, true);
    dispatcher.addTargetedDelegate(&alertLayer, -147, true);
    dispatcher.addTargetedDelegate(&alertButtons, -148, true);
    dispatcher.tap(Point(10, 10));
    EXPECT_EQ(log, Log({"buttons began", "alert began", "alert ended"}));
}

TEST(TouchDispatcher, ClaimWithoutSwallowingSharesTheTouchWithLaterHandlers)
{
    Log log;
    TouchDispatcher dispatcher;
    Recorder menu("menu", log), scroll("scroll", log), watcher("watcher", log);
    // The menu claims without swallowing, so scroll is still asked and claims as well. Since
    // scroll does swallow, nothing is left for the standard handler.
    dispatcher.addTargetedDelegate(&menu, -129, false);
    dispatcher.addTargetedDelegate(&scroll, -100, true);
    dispatcher.addStandardDelegate(&watcher, 0);
    // The id ties the three calls to one finger. The claims made here decide who hears the move
    // and the end, and nobody is asked again.
    dispatcher.touchBegan(1, Point(5, 5));
    dispatcher.touchMoved(1, Point(15, 5));
    dispatcher.touchEnded(1, Point(15, 5));
    EXPECT_EQ(log, Log({"menu began", "scroll began", "menu moved", "scroll moved", "menu ended", "scroll ended"}));
}

TEST(TouchDispatcher, UnclaimedTouchesReachStandardHandlersTogether)
{
    Log log;
    TouchDispatcher dispatcher;
    Recorder passer("passer", log, false), standard("standard", log);
    dispatcher.addTargetedDelegate(&passer, 0, true);
    dispatcher.addStandardDelegate(&standard, 0);
    // Both fingers go down in one batch. The targeted handler is asked once for each touch, and
    // the standard handler then gets the two unclaimed touches in a single call.
    dispatcher.dispatch({{TouchDispatcher::Phase::Began, 1, Point(1, 1)}, {TouchDispatcher::Phase::Began, 2, Point(2, 2)}});
    EXPECT_EQ(log, Log({"passer began", "passer began", "standard all began 2"}));
}

TEST(TouchDispatcher, EqualPrioritiesAreAskedInRegistrationOrderAndOnlyClaimersHearTheEnd)
{
    Log log;
    TouchDispatcher dispatcher;
    Recorder first("first", log, false), second("second", log), third("third", log);
    dispatcher.addTargetedDelegate(&first, 0, true);
    // With equal priorities second is asked before third, and its swallowing claim ends the round.
    // The end goes to it alone, as first declined and third never saw the touch.
    dispatcher.addTargetedDelegate(&second, 0, true);
    dispatcher.addTargetedDelegate(&third, 0, true);
    dispatcher.tap(Point());
    EXPECT_EQ(log, Log({"first began", "second began", "second ended"}));
}

TEST(TouchDispatcher, HandlerAddedDuringATouchWaitsForTheNextOne)
{
    Log log;
    TouchDispatcher dispatcher;
    Recorder opener("opener", log, false), alert("alert", log);
    // At -147 alert would come before opener, but it joins while the touch is already on its way.
    // It is not asked even though opener declines.
    opener.onBegan = [&] { dispatcher.addTargetedDelegate(&alert, -147, true); };
    dispatcher.addTargetedDelegate(&opener, -128, true);
    dispatcher.tap(Point());
    EXPECT_EQ(log, Log({"opener began"}));
    log.clear();
    // Without this the second tap would register alert again from inside the callback.
    opener.onBegan = nullptr;
    // Now alert is asked first and swallows the touch, so opener stays silent.
    dispatcher.tap(Point());
    EXPECT_EQ(log, Log({"alert began", "alert ended"}));
}

TEST(TouchDispatcher, HandlerRemovedDuringATouchHearsNothingMore)
{
    Log log;
    TouchDispatcher dispatcher;
    Recorder closer("closer", log, false), victim("victim", log);
    // The victim is next in line when closer takes it out, so the round in progress has to notice
    // the removal and pass it over.
    closer.onBegan = [&] { dispatcher.removeDelegate(&victim); };
    dispatcher.addTargetedDelegate(&closer, -10, true);
    dispatcher.addTargetedDelegate(&victim, 0, true);
    dispatcher.tap(Point());
    EXPECT_EQ(log, Log({"closer began"}));
    EXPECT_FALSE(dispatcher.hasDelegate(&victim));
}

TEST(TouchDispatcher, HandlerRemovedMidTouchDoesNotReceiveItsEnd)
{
    Log log;
    TouchDispatcher dispatcher;
    Recorder holder("holder", log);
    dispatcher.addTargetedDelegate(&holder, 0, true);
    dispatcher.touchBegan(3, Point());
    // The holder has claimed finger 3 by now. Removing it must also undo that claim, or the end
    // would still go to a handler that may no longer exist.
    dispatcher.removeDelegate(&holder);
    dispatcher.touchEnded(3, Point());
    EXPECT_EQ(log, Log({"holder began"}));
}

TEST(TouchDispatcher, NewPriorityTakesEffectAndTouchesOffDropsEverything)
{
    Log log;
    TouchDispatcher dispatcher;
    Recorder a("a", log, false), b("b", log, false);
    dispatcher.addTargetedDelegate(&a, 0, true);
    dispatcher.addTargetedDelegate(&b, 10, true);
    // Moves a from 0 to 20 and so behind b at 10. Both decline the touch, so each is asked and the
    // log shows the full order.
    dispatcher.setPriority(20, &a);
    dispatcher.touchBegan(0, Point());
    EXPECT_EQ(log, Log({"b began", "a began"}));
    log.clear();
    // Finger 0 is still down, but nobody claimed it, so switching off sends no cancel and the log
    // stays empty.
    dispatcher.setDispatchEvents(false);
    dispatcher.touchBegan(1, Point());
    EXPECT_TRUE(log.empty());
}

TEST(TouchDispatcher, TurningTouchesOffCancelsTheFingersThatAreDown)
{
    Log log;
    TouchDispatcher dispatcher;
    Recorder button("button", log);
    dispatcher.addTargetedDelegate(&button, 0, true);
    dispatcher.touchBegan(4, Point());
    // The claimed touch gets its one cancel and is over for the button. Neither end below is
    // delivered, the one sent while touches are off nor the one sent after they are on again.
    dispatcher.setDispatchEvents(false);
    dispatcher.touchEnded(4, Point());
    dispatcher.setDispatchEvents(true);
    dispatcher.touchEnded(4, Point());
    EXPECT_EQ(log, Log({"button began", "button cancelled"}));
}

TEST(TouchDispatcher, TouchKnowsWhereItStartedAndItsLastMove)
{
    TouchDispatcher dispatcher;
    Point start, previous, delta;
    // Copies the values out during the call, so the test does not have to hold on to the Touch
    // pointer afterwards.
    struct Probe : TargetedTouchDelegate {
        Point *start, *previous, *delta;
        bool onTouchBegan(Touch*) override { return true; }
        void onTouchMoved(Touch* touch) override
        {
            *start = touch->getStartLocation();
            *previous = touch->getPreviousLocation();
            *delta = touch->getDelta();
        }
    } probe;
    probe.start = &start, probe.previous = &previous, probe.delta = &delta;
    dispatcher.addTargetedDelegate(&probe, 0, true);
    dispatcher.touchBegan(0, Point(10, 10));
    dispatcher.touchMoved(0, Point(13, 14));
    // Overwrites what the first move stored. The delta is measured from the previous position and
    // not from the start: 16 - 13 = 3 and 20 - 14 = 6.
    dispatcher.touchMoved(0, Point(16, 20));
    EXPECT_EQ(start, Point(10, 10));
    EXPECT_EQ(previous, Point(13, 14));
    EXPECT_EQ(delta, Point(3, 6));
    dispatcher.touchEnded(0, Point(16, 20));
    AutoreleasePool::getInstance()->drain();
}
