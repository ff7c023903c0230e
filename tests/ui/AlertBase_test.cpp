// Modal alerts: each animation lands where and when its table says, requests during an
// animation are dropped, and the alert's own buttons live on its panel.
#include <gtest/gtest.h>

#include <ostream>

#include <cmath>
#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/events/TouchDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "ui/AlertBase.h"

using namespace engine;

namespace {

// Makes an opaque white texture of the given size, so panels need no image file. Each pixel takes
// four bytes, all 255.
Texture2D* solidTexture(int width, int height)
{
    std::vector<uint8_t> pixels(size_t(width) * height * 4, 255);
    return Texture2D::createWithData(pixels.data(), width, height, true);
}

// A minimal alert with one button that counts how often unload() and dismissActionDone() run. Both
// overrides pass the call on to AlertBase, so counting does not change the behaviour under test.
class TestAlert : public AlertBase {
public:
    static TestAlert* create(const Size& panel, AlertAnimationType type)
    {
        // The new object belongs to this function until autorelease() hands it over; if
        // initialising fails it is released here and the caller gets null. Tests keep the result
        // in a RefPtr, so they can still read the counters once the alert has left its parent.
        auto* alert = new TestAlert();
        if (!alert->initWithBackgroundNode(Sprite::createWithTexture(solidTexture(int(panel.width), int(panel.height))))) {
            alert->release();
            return nullptr;
        }
        alert->load();
        alert->createView();
        alert->setAnimationType(type);
        alert->autorelease();
        return alert;
    }
    bool createView() override
    {
        // The base builds its part of the view first, and the button is then added to rootMenu.
        // Its action dismisses without animation, so a tap removes the alert at once.
        AlertBase::createView();
        button = MenuItem::create([this](Ref*) { dismiss(false); });
        button->setContentSize(Size(60, 40));
        button->setPosition(getContentSize().width / 2, 40);
        rootMenu->addChild(button);
        return true;
    }
    void unload() override
    {
        ++unloads;
        AlertBase::unload();
    }
    void dismissActionDone() override
    {
        ++dismissDone;
        AlertBase::dismissActionDone();
    }

    MenuItem* button = nullptr;
    int unloads = 0;
    int dismissDone = 0;
};

// Gives each test a running scene with an empty layer to show alerts in. Time moves only through
// step(), in frames of 1/60 second, so the tests can name the exact frame on which something
// happens.
class AlertTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        director().runWithScene(Scene::create());
        step(1);
        screen = Layer::create();
        director().getRunningScene()->addChild(screen);
    }
    void TearDown() override { director().reset(); }
    static Director& director() { return *Director::getInstance(); }
    static void step(int frames)
    {
        for (int i = 0; i < frames; ++i)
            director().step(1 / 60.f);
    }
    // Rounds to the nearest frame, so a product just below a whole number does not lose one: 0.4 s
    // is 24 frames, 0.45 s is 27, 0.3 s is 18 and 0.25 s is 15.
    static int frames(float seconds) { return int(std::lround(seconds * 60)); }

    Layer* screen = nullptr;
};

// Expected times for one animation type, in seconds. The shadow may be gone before the panel: the
// scale type fades it out in 0.25 s of a 0.3 s dismiss.
struct AnimationCase {
    AlertAnimationType type;
    float show, dismiss, shadowOut;
};

// The show and dismiss times of each animation type (the shadow fades in with the show).
const AnimationCase kAnimations[] = {
    {kAlertAnimationScale, 0.4f, 0.3f, 0.25f},
    {kAlertAnimationFromLeft, 0.45f, 0.45f, 0.45f},
    {kAlertAnimationFromTop, 0.45f, 0.45f, 0.45f},
    {kAlertAnimationFromRight, 0.45f, 0.45f, 0.45f},
    {kAlertAnimationFromBottom, 0.45f, 0.45f, 0.45f},
};

// googletest finds this by its name and argument type and uses it to describe a case in its
// messages; without it, the raw bytes of the struct would be printed.
void PrintTo(const AnimationCase& c, std::ostream* os)
{
    *os << "type " << int(c.type);
}

class AlertAnimations : public AlertTest, public ::testing::WithParamInterface<AnimationCase> {};

} // namespace

TEST_P(AlertAnimations, ShowLandsOnTimeAtRestAndDismissRemovesOnTime)
{
    const AnimationCase& c = GetParam();
    RefPtr<TestAlert> alert(TestAlert::create(Size(480, 800), c.type));
    Node* panel = alert->getBackgroundNode();
    alert->showInNode(screen, true);
    EXPECT_EQ(alert->getParent(), screen);
    EXPECT_EQ(alert->getPosition(), Point(240, 400));
    // The scale type starts at almost no size and the slides start away from the centre, so one
    // condition has to cover both ways of beginning.
    EXPECT_TRUE(c.type == kAlertAnimationScale ? panel->getScaleX() < 0.02f : panel->getPosition() != Point(240, 400))
        << "the panel starts away from its rest";
    // Stops one frame short of the end, then takes the last frame below, which catches an
    // animation that is too short as well as one that is too long. For the scale type that is 23
    // frames and then 1.
    step(frames(c.show) - 1);
    EXPECT_TRUE(alert->isShowing()) << "type " << c.type << " ended a frame early";
    EXPECT_LT(alert->getShadowLayer()->getOpacity(), 178);
    step(1);
    EXPECT_FALSE(alert->isShowing()) << "type " << c.type;
    EXPECT_FLOAT_EQ(panel->getScaleX(), 1.0f);
    EXPECT_EQ(panel->getPosition(), Point(240, 400));
    EXPECT_EQ(alert->getShadowLayer()->getOpacity(), 178);

    alert->dismiss(true);
    // Looks at every frame of the dismiss. For the scale type the shadow is still visible after
    // frame 14 and gone after frame 15, while the alert keeps its parent until frame 18. For the
    // slides both end on frame 27.
    for (int frame = 1; frame <= frames(c.dismiss); ++frame) {
        // Has to be checked before the step, because the last step is the one that removes the
        // alert.
        if (frame == frames(c.dismiss)) {
            EXPECT_EQ(alert->getParent(), screen) << "type " << c.type << " left a frame early";
        }
        step(1);
        if (frame == frames(c.shadowOut) - 1) {
            EXPECT_GT(alert->getShadowLayer()->getOpacity(), 0);
        }
        if (frame == frames(c.shadowOut)) {
            EXPECT_EQ(alert->getShadowLayer()->getOpacity(), 0) << "shadow gone at " << c.shadowOut << " s";
        }
    }
    EXPECT_EQ(alert->getParent(), nullptr) << "type " << c.type;
    EXPECT_EQ(alert->unloads, 1);
    EXPECT_EQ(alert->dismissDone, 1);
    EXPECT_EQ(alert->getShadowLayer()->getOpacity(), 0);
}

// Names each case by its type number. The names must be unique within the suite, which holds as
// long as no type is listed twice in the table.
INSTANTIATE_TEST_SUITE_P(Table, AlertAnimations, ::testing::ValuesIn(kAnimations),
    [](const ::testing::TestParamInfo<AnimationCase>& info) { return std::to_string(int(info.param.type)); });

TEST_F(AlertTest, DismissDuringTheShowIsDroppedAndTheAlertStays)
{
    RefPtr<TestAlert> alert(TestAlert::create(Size(480, 800), kAlertAnimationScale));
    alert->showInNode(screen, true);
    // Five frames in, the 24-frame show is still running when the dismiss arrives.
    step(5);
    alert->dismiss(true);
    // Long enough for the 19 frames left of the show and a full dismiss of 18, so a request that
    // was merely put off would be noticed too.
    step(40);
    EXPECT_EQ(alert->getParent(), screen);
    EXPECT_FALSE(alert->isShowing());
    EXPECT_EQ(alert->dismissDone, 0);
}

TEST_F(AlertTest, SecondDismissDuringTheDismissIsDropped)
{
    RefPtr<TestAlert> alert(TestAlert::create(Size(480, 800), kAlertAnimationFromTop));
    // Shown without animation, so the first dismiss is accepted straight away and the two later
    // ones arrive while it runs.
    alert->showInNode(screen, false);
    alert->dismiss(true);
    step(5);
    alert->dismiss(true);
    alert->dismiss(false);
    // Runs well past the 22 frames that remain of the 27-frame slide. The counts of 1 then show
    // that neither extra request, animated or not, finished a second time.
    step(40);
    EXPECT_EQ(alert->dismissDone, 1);
    EXPECT_EQ(alert->unloads, 1);
}

TEST_F(AlertTest, UnanimatedShowIsCentredAndDoneSoAnImmediateDismissWorks)
{
    RefPtr<TestAlert> alert(TestAlert::create(Size(400, 300), kAlertAnimationFromLeft));
    screen->setPosition(30, 60);  // the alert is centred on the window whatever its parent's place
    alert->showInNode(screen, false);
    EXPECT_FALSE(alert->isShowing());
    EXPECT_EQ(alert->getShadowLayer()->getOpacity(), 178);
    // The parent is shifted by 30 and 60, yet the alert's anchor point must lie at the middle of
    // the 480 by 800 window.
    EXPECT_EQ(alert->convertToWorldSpaceAR(Point()), Point(240, 400));
    EXPECT_EQ(alert->getZOrder(), 2500);
    alert->dismiss(false);
    EXPECT_EQ(alert->getParent(), nullptr);
    EXPECT_EQ(alert->getShadowLayer()->getOpacity(), 0);
    EXPECT_EQ(alert->unloads, 1);
}

TEST_F(AlertTest, SmallerPanelSlidesToTheAlertsCentre)
{
    RefPtr<TestAlert> alert(TestAlert::create(Size(400, 300), kAlertAnimationFromRight));
    alert->showInNode(screen, true);
    // 27 frames are the full 0.45 s of a slide.
    step(27);
    // The panel's position is in the alert's own coordinates, so rest is half of 400 by 300. In
    // the window, that same point is the centre.
    EXPECT_EQ(alert->getBackgroundNode()->getPosition(), Point(200, 150));
    EXPECT_EQ(alert->getBackgroundNode()->convertToWorldSpaceAR(Point()), Point(240, 400));
}

TEST_F(AlertTest, ButtonsLiveOnThePanelAndBeatTheAlertsOwnSwallowing)
{
    RefPtr<TestAlert> alert(TestAlert::create(Size(400, 300), kAlertAnimationNone));
    Node* panel = alert->getBackgroundNode();
    EXPECT_EQ(alert->getRootMenu()->getParent(), panel);
    EXPECT_EQ(alert->button->getParent(), alert->getRootMenu());
    EXPECT_EQ(alert->getShadowLayer()->getParent(), alert.get());
    EXPECT_EQ(alert->getTag(), 256);
    // The lower number is served first, so the buttons at -148 get a touch before the alert at
    // -147 swallows it.
    EXPECT_EQ(alert->getRootMenu()->getTouchPriority(), -148);
    EXPECT_EQ(alert->getTouchPriority(), -147);

    Menu* screenMenu = Menu::create();
    screenMenu->setPosition(0, 0);
    int screenTaps = 0;
    // A button over the whole window behind the alert: any tap the alert lets through raises
    // screenTaps.
    MenuItem* behind = MenuItem::create([&](Ref*) { ++screenTaps; });
    behind->setContentSize(Size(480, 800));
    behind->setPosition(240, 400);
    screenMenu->addChild(behind);
    screen->addChild(screenMenu);
    alert->showInNode(screen, false);

    TouchDispatcher& touches = *director().getTouchDispatcher();
    // The panel is 400 by 300 around (240, 400) and so reaches from y 250 to 550; a tap at y 700
    // misses it but still hits the button behind.
    touches.tap(Point(100, 700));  // outside the panel: taken by the alert
    EXPECT_EQ(screenTaps, 0);
    touches.tap(alert->button->convertToWorldSpaceAR(Point()));  // the alert's button closes it
    EXPECT_EQ(alert->getParent(), nullptr);
    step(1);
    // The same point as before now reaches the button behind, so the alert stops taking touches
    // once it has been removed.
    touches.tap(Point(100, 700));
    EXPECT_EQ(screenTaps, 1);
}

TEST_F(AlertTest, NullChildIsRefusedWithTheAssertionText)
{
    RefPtr<TestAlert> alert(TestAlert::create(Size(400, 300), kAlertAnimationNone));
    LogCapture capture;
    // The panel has children before the calls, so the count is compared with this value and not
    // with zero.
    const size_t before = alert->getBackgroundNode()->getChildrenCount();
    alert->addChild(nullptr);
    alert->addChild(nullptr, 1);
    alert->addChild(nullptr, 1, 2);
    // Each of the three addChild overloads must log the refusal once, so an overload that passed
    // the call on and logged twice would fail.
    EXPECT_EQ(capture.countContaining("Assert failed: Argument must be non-nil"), 3u);
    EXPECT_EQ(alert->getBackgroundNode()->getChildrenCount(), before);
}
