// The director: scene stack and its hooks, the fade transition, the frame's order and
// the view's design resolution.
#include <string>
#include <vector>

#include "SceneTestSupport.h"
#include "engine/actions/CallFunc.h"
#include "engine/base/Log.h"
#include "engine/actions/ActionManager.h"
#include "engine/events/TouchDispatcher.h"
#include "engine/render/Image.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/LabelTTF.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TransitionFade.h"
#include "engine/text/TextAtlas.h"

using namespace engine;

using Log = std::vector<std::string>;

TEST_F(SceneTest, ReplaceLeavesAndCleansUpTheOldSceneBeforeTheFrameIsDrawn)
{
    // The fixture's scenes write each of their hooks to log under their own name, so one
    // comparison of the whole list checks the order and also that no other hook ran.
    director().runWithScene(sceneWith("menu"));
    stepFrames(1);
    EXPECT_EQ(log, Log({"menu enter", "menu entered"}));
    log.clear();
    director().replaceScene(sceneWith("game"));
    // The new scene takes the old one's place in the stack instead of adding to it, so the count
    // is 1 even before the next frame.
    EXPECT_EQ(director().getSceneCount(), 1u);
    stepFrames(1);
    EXPECT_EQ(log, Log({"menu leaving", "menu exit", "menu cleanup", "game enter", "game entered"}));
}

TEST_F(SceneTest, PushKeepsTheSceneBeneathAndPopReturnsToIt)
{
    director().runWithScene(sceneWith("menu"));
    stepFrames(1);
    Scene* menu = director().getRunningScene();
    log.clear();
    director().pushScene(sceneWith("help"));
    stepFrames(1);
    // No "menu cleanup" here: a push only makes the scene beneath exit, so that it can enter
    // again. Cleanup is for scenes that leave the stack, as help does below.
    EXPECT_EQ(log, Log({"menu leaving", "menu exit", "help enter", "help entered"}));
    EXPECT_EQ(director().getSceneCount(), 2u);
    log.clear();
    director().popScene();
    stepFrames(1);
    EXPECT_EQ(log, Log({"help leaving", "help exit", "help cleanup", "menu enter", "menu entered"}));
    // The same object runs again, not a copy; the stack kept it alive while help was on top.
    EXPECT_EQ(director().getRunningScene(), menu);
}

TEST_F(SceneTest, PoppingTheLastSceneEndsTheDirector)
{
    director().runWithScene(sceneWith("only"));
    stepFrames(1);
    // With nothing beneath it to return to, the pop leaves no scene to run, and the director has
    // ended by the close of the next frame.
    director().popScene();
    stepFrames(1);
    EXPECT_TRUE(director().hasEnded());
    EXPECT_EQ(director().getRunningScene(), nullptr);
    EXPECT_EQ(log.back(), "only cleanup");
}

TEST_F(SceneTest, FadeTransitionSwapsHalfwayAndHandsOverWhenDone)
{
    director().runWithScene(sceneWith("menu"));
    stepFrames(1);
    Scene* menu = director().getRunningScene();
    log.clear();
    Scene* game = sceneWith("game");
    director().replaceScene(TransitionFade::create(0.5f, game));
    stepFrames(1);
    // The fade splits the hooks: at its start the old scene is only leaving and the new one has
    // only entered. "menu exit" and "game entered" wait for its end.
    EXPECT_EQ(log, Log({"menu leaving", "game enter"}));
    EXPECT_FALSE(director().getTouchDispatcher()->isDispatchEvents()) << "no touches during a transition";
    stepFrames(15);  // 0.25 s of fading, which starts with the frame after the change
    // The raw pointer is read only while the fade is still under way; once the menu has been
    // cleaned up nothing here keeps it alive.
    EXPECT_FALSE(menu->isVisible());
    EXPECT_TRUE(game->isVisible());
    log.clear();
    stepFrames(15);  // 0.5 s
    EXPECT_EQ(director().getRunningScene(), game);
    // Unlike a plain replace, where the old scene's cleanup comes before the new scene enters,
    // here it comes last.
    EXPECT_EQ(log, Log({"menu exit", "game entered", "menu cleanup"}));
    EXPECT_TRUE(director().getTouchDispatcher()->isDispatchEvents());
}

// A screen's pictures read from files and the text pages of its labels do not wait in
// memory once the screen has gone (the screen reads them again on its return); what the
// next screen shows stays, a picture no file could give again stays, and nothing goes
// while the transition still shows the old screen.
TEST_F(SceneTest, PicturesOnlyTheLeavingSceneShowedGoOnceItHasGone)
{
    TextureCache* cache = TextureCache::getInstance();
    Image* image = Image::create();
    image->initWithRawData(std::vector<uint8_t>(4 * 4 * 4, 255), 4, 4, true);
    // Read from files as far as the cache can tell: each can be made again.
    auto fromFile = [&](const std::string& key) {
        Texture2D* texture = cache->addImage(image, key);
        // Having a pixel source is what lets the cache drop a texture. The downloaded icon below
        // gets none, so it must outlive the menu.
        texture->setPixelSource([](PixelBuffer& pixels) {
            pixels.assign(4 * 4 * 4, 255);
            return true;
        });
        return texture;
    };
    Scene* menu = sceneWith("menu");
    menu->addChild(Sprite::createWithTexture(fromFile("menu-only.png")));
    menu->addChild(Sprite::createWithTexture(fromFile("both.png")));
    menu->addChild(Sprite::createWithTexture(cache->addImage(image, "downloaded-icon.png")));
    menu->addChild(LabelTTF::create("Shown on the menu alone", "Arial", 20));
    director().runWithScene(menu);
    stepFrames(1);
    const size_t pagesWithTheMenu = TextAtlas::getInstance()->getPageCount();
    // The count is unsigned, so with no page at all the check for fewer pages at the end could
    // never hold.
    ASSERT_GE(pagesWithTheMenu, 1u);

    Scene* game = sceneWith("game");
    // The game shows the very texture the menu shows, so this one is still in use when the menu
    // goes.
    game->addChild(Sprite::createWithTexture(cache->textureForKey("both.png")));
    director().replaceScene(TransitionFade::create(0.5f, game));
    stepFrames(2);
    EXPECT_NE(cache->textureForKey("menu-only.png"), nullptr) << "the fade still shows the menu";
    // 32 frames in all: one for the change, 30 for the 0.5 s fade at 60 a second, and one to
    // spare.
    stepFrames(30);
    ASSERT_EQ(director().getRunningScene(), game);
    EXPECT_EQ(cache->textureForKey("menu-only.png"), nullptr);
    EXPECT_NE(cache->textureForKey("both.png"), nullptr);
    EXPECT_NE(cache->textureForKey("downloaded-icon.png"), nullptr) << "nothing could make it again";
    EXPECT_LT(TextAtlas::getInstance()->getPageCount(), pagesWithTheMenu);
    // The cache is shared by the whole process, so what is left in it would reach later tests.
    cache->removeAllTextures();
}

TEST_F(SceneTest, PushedFadeDoesNotCleanUpTheSceneBeneath)
{
    director().runWithScene(sceneWith("menu"));
    stepFrames(1);
    log.clear();
    director().pushScene(TransitionFade::create(0.5f, sceneWith("store")));
    stepFrames(40);
    // Two, not three: the store has taken the slot of the transition that brought it in.
    EXPECT_EQ(director().getSceneCount(), 2u);
    EXPECT_EQ(log, Log({"menu leaving", "store enter", "menu exit", "store entered"}));
}

TEST_F(SceneTest, FrameRunsInputThenActionsThenSchedulerThenDrainsThePool)
{
    director().runWithScene(Scene::create());
    stepFrames(1);
    Log order;
    // Claims no touch; it only notes when input is handled. It lives on the stack, so it has to be
    // removed from the dispatcher before the test returns.
    struct FirstTouch : TargetedTouchDelegate {
        Log* order;
        bool onTouchBegan(Touch*) override
        {
            order->push_back("input");
            return false;
        }
    } touchHandler;
    touchHandler.order = &order;
    director().getTouchDispatcher()->addTargetedDelegate(&touchHandler, 0, true);
    Scene* scene = director().getRunningScene();
    // The action, the scheduled call and the touch are set up in a different order from the one
    // expected, so the result can only come from the frame's own order.
    scene->runAction(CallFunc::create([&] { order.push_back("actions"); }));
    Scheduler::getInstance()->scheduleOnce([&](float) { order.push_back("scheduler"); }, scene, 0, "probe");
    director().getTouchDispatcher()->postEvent({TouchDispatcher::Phase::Began, 0, Point(1, 1)});
    Ref* loose = Node::create();
    // The pool holds one reference and this adds a second; the count falls to 1 only when the pool
    // is drained.
    loose->retain();
    stepFrames(1);
    EXPECT_EQ(order, Log({"input", "actions", "scheduler"}));
    EXPECT_EQ(loose->getReferenceCount(), 1u) << "the frame drained the autorelease pool";
    loose->release();
    director().getTouchDispatcher()->removeDelegate(&touchHandler);
}

TEST_F(SceneTest, StoppedAnimationFreezesTime)
{
    director().runWithScene(sceneWith("menu"));
    stepFrames(1);
    int calls = 0;
    director().getRunningScene()->runAction(CallFunc::create([&] { ++calls; }));
    director().stopAnimation();
    stepFrames(5);
    EXPECT_EQ(calls, 0);
    director().startAnimation();
    stepFrames(1);
    // One call, from the first frame after the restart: the action was held back, not lost.
    EXPECT_EQ(calls, 1);
}

TEST(DirectorView, ShowAllKeepsTheWholeDesignAndMapsFramePixelsToIt)
{
    Director& director = *Director::getInstance();
    director.setFrameSize(Size(720, 1280));
    director.setDesignResolutionSize(480, 800, ResolutionPolicy::ShowAll);
    EXPECT_EQ(director.getWinSize(), Size(480, 800));
    // 1.5 pixels per point across; 1200 of the 1280 rows, 40 rows of letterbox each end.
    EXPECT_EQ(director.getViewport(), Rect(0, 40, 720, 1200));
    // Frame rows count down from the top and world y counts up, so the first row below the
    // letterbox is the design's top edge, 800. For the centre, (640 - 40) / 1.5 = 400 points down
    // from there.
    Point topLeft = director.convertFramePointToWorld(Point(0, 40));
    EXPECT_NEAR(topLeft.x, 0, 1e-3f);
    EXPECT_NEAR(topLeft.y, 800, 1e-3f);
    Point centre = director.convertFramePointToWorld(Point(360, 640));
    EXPECT_NEAR(centre.x, 240, 1e-3f);
    EXPECT_NEAR(centre.y, 400, 1e-3f);
    // Only y is flipped here, in design points: 800 - 0. The letterbox and the scale play no part.
    EXPECT_EQ(director.convertToGL(Point(10, 0)), Point(10, 800));

    LogCapture capture;
    // A width of zero is refused with a log line, and the size set before stays in force.
    director.setDesignResolutionSize(0, 800, ResolutionPolicy::ShowAll);
    EXPECT_TRUE(capture.contains("invalid design resolution"));
    EXPECT_EQ(director.getWinSize(), Size(480, 800));
    // The director is a singleton and this test has no fixture to restore it.
    director.reset();
}
