/*
 * Checks the layer that draws dialogs, videos, banners and waiting screens over the game, using a
 * real director and a renderer that draws nothing. Modal views form a queue: the front one takes
 * the touches and the back key, and the next appears once it is answered or has run out. Results
 * come back through callbacks. The tests move time themselves, with advance() for a video and
 * step() for posted touches and scene changes.
 */
#include "host/desktop/OverlayLayer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/events/TouchDispatcher.h"
#include "engine/render/null/NullRenderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace {

/// The game's own touch handler, served after the overlays.
class GameTouches : public engine::TargetedTouchDelegate {
public:
    bool onTouchBegan(engine::Touch*) override
    {
        // Counts the touches that got past the overlays; returning true claims each one.
        ++began;
        return true;
    }
    int began = 0;
};

class OverlayLayerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine::Renderer::setCurrent(&renderer);
        director()->reset();
        director()->setDesignResolutionSize(480, 800, engine::ResolutionPolicy::ShowAll);
        director()->runWithScene(engine::Scene::create());
        // Priority 0 with swallowing on, registered before the overlays exist, so a modal view has
        // to get ahead of a handler that was there first.
        director()->getTouchDispatcher()->addTargetedDelegate(&game, 0, true);
        overlays.reset(OverlayLayer::create());
        // The scene becomes the running one only during a step, so attaching before it would find
        // no scene.
        step();
        overlays->attachTo(director()->getRunningScene());
    }
    void TearDown() override
    {
        // The dispatcher was given a plain pointer to a fixture member, so the member must be
        // taken out before it is destroyed.
        director()->getTouchDispatcher()->removeDelegate(&game);
        overlays = nullptr;
        director()->reset();
        // Drained while the renderer is still set, so objects freed here can still reach it.
        engine::AutoreleasePool::getInstance()->drain();
        engine::Renderer::setCurrent(nullptr);
    }
    static engine::Director* director() { return engine::Director::getInstance(); }
    static void step() { director()->step(1.0f / 60); }
    void tap(float x, float y)
    {
        using Phase = engine::TouchDispatcher::Phase;
        // Both events are only queued here; the step below delivers the press and the lift
        // together.
        director()->getTouchDispatcher()->postEvent({Phase::Began, 0, engine::Point(x, y)});
        director()->getTouchDispatcher()->postEvent({Phase::Ended, 0, engine::Point(x, y)});
        step();
    }

    engine::NullRenderer renderer;
    GameTouches game;
    engine::RefPtr<OverlayLayer> overlays;
    std::vector<std::string> events;
};

} // namespace

TEST_F(OverlayLayerTest, ModalViewsWaitTheirTurn)
{
    overlays->showVideo(1, [this] { events.push_back("video done"); });
    overlays->showDialog("Sandbox purchase", "Buy?", {"Cancel", "Buy"},
        [this](int button) { events.push_back("button " + std::to_string(button)); });
    EXPECT_TRUE(overlays->getButtonTitles().empty()) << "the dialog waits behind the video";
    overlays->advance(0.5f);
    EXPECT_TRUE(events.empty());
    // 0.5 + 0.6 seconds pass the video's length of 1, which runs its callback and brings up the
    // dialog.
    overlays->advance(0.6f);
    EXPECT_EQ(events, (std::vector<std::string>{"video done"}));
    EXPECT_EQ(overlays->getButtonTitles(), (std::vector<std::string>{"Cancel", "Buy"}));
    EXPECT_TRUE(overlays->pressButton(1));
    EXPECT_EQ(events.back(), "button 1");
    EXPECT_FALSE(overlays->isModalShowing());
    // With no modal view left there is no button to press, and the call reports that by returning
    // false.
    EXPECT_FALSE(overlays->pressButton(0));
}

TEST_F(OverlayLayerTest, AWaitingScreenDismissedBeforeItsTurnNeverShows)
{
    overlays->showDialog("", "Saved", {"OK"}, [](int) {});
    overlays->showWaiting("Saving...");
    // The waiting screen is still queued behind the dialog, so hiding must take it out of the
    // queue. Otherwise it would come up after the press with nothing left to close it.
    overlays->hideWaiting();
    EXPECT_TRUE(overlays->pressButton(0));
    EXPECT_FALSE(overlays->isModalShowing());
}

TEST_F(OverlayLayerTest, AModalViewTakesEveryTouchAndItsButtonsAnswerTaps)
{
    tap(240, 400);
    EXPECT_EQ(game.began, 1) << "no overlay: the game gets the touch";

    int chosen = -1;
    overlays->showDialog("Rate", "Enjoying it?", {"Later", "Rate"}, [&](int button) { chosen = button; });
    tap(240, 600); // outside the buttons: swallowed, nothing chosen
    EXPECT_EQ(game.began, 1);
    EXPECT_EQ(chosen, -1);
    tap(145, 290);
    EXPECT_EQ(chosen, 0);
    EXPECT_EQ(game.began, 1);

    bool closed = false;
    overlays->showInterstitial([&] { closed = true; });
    // The interstitial closes on a tap even in the corner, and that tap does not reach the game.
    tap(10, 10);
    EXPECT_TRUE(closed);
    // With the queue empty the same point belongs to the game again, so its count goes from 1 to
    // 2.
    tap(10, 10);
    EXPECT_EQ(game.began, 2);
}

TEST_F(OverlayLayerTest, ADialogOverThePromotionAlertTakesTheTapOnItsButton)
{
    // The promotion alert's menu asks for touches at the lowest priority there is, and it
    // comes up after the host started, as it does in a session.
    GameTouches promotionAlert;
    director()->getTouchDispatcher()->addTargetedDelegate(&promotionAlert, INT_MIN, true);
    int chosen = -1;
    overlays->showDialog("Sandbox purchase", "Buy?", {"Cancel", "Buy"}, [&](int button) { chosen = button; });
    tap(335, 290);
    EXPECT_EQ(chosen, 1);
    EXPECT_EQ(promotionAlert.began, 0) << "the tap went through the dialog";
    tap(240, 400);
    EXPECT_EQ(promotionAlert.began, 1) << "the dialog is gone: the alert has its touches again";
    // The handler is a local object, so it must leave the dispatcher before the test returns.
    director()->getTouchDispatcher()->removeDelegate(&promotionAlert);
}

TEST_F(OverlayLayerTest, FollowsTheRunningScene)
{
    overlays->showBanner(0, 50);
    engine::Scene* next = engine::Scene::create();
    director()->replaceScene(next);
    // The replacement takes effect in this step; before it the running scene would still be the
    // old one.
    step();
    overlays->attachTo(director()->getRunningScene());
    EXPECT_EQ(overlays->getParent(), next);
    // The layer itself moves to the new scene, so a banner shown earlier stays up.
    EXPECT_TRUE(overlays->isBannerShowing());
}

TEST_F(OverlayLayerTest, TheBackKeyAnswersTheModalViewFirst)
{
    EXPECT_FALSE(overlays->handleBack()) << "no overlay: the key is the game's";

    int chosen = -1;
    overlays->showDialog("Sandbox purchase", "Buy?", {"Cancel", "Buy"}, [&](int button) { chosen = button; });
    // Back answers with button 0, the same as pressing Cancel.
    EXPECT_TRUE(overlays->handleBack());
    EXPECT_EQ(chosen, 0) << "back cancels";

    bool closed = false;
    overlays->showInterstitial([&] { closed = true; });
    EXPECT_TRUE(overlays->handleBack());
    EXPECT_TRUE(closed);

    bool finished = false;
    overlays->showVideo(1, [&] { finished = true; });
    // The key is consumed but the video plays on, so its callback must not run and the view stays.
    EXPECT_TRUE(overlays->handleBack()) << "a video keeps the key";
    EXPECT_TRUE(overlays->isModalShowing());
    EXPECT_FALSE(finished);
}
