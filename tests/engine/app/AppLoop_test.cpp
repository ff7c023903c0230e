/*
 * Runs the SDL loop headless, with events pushed into SDL's queue by hand, and checks what reaches
 * the game. Pushed events are seen when runFrame or run is called, so a test queues its input
 * first and then steps. One recorder notes touches, keys and application calls in a single list,
 * which lets a test compare their order. The loop is shared by all the tests here, while the
 * director is reset and set up again around each one.
 */
#include <SDL.h>

#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/app/sdl/AppLoop.h"
#include "engine/events/KeypadDispatcher.h"
#include "engine/events/TouchDispatcher.h"
#include "engine/platform/Application.h"
#include "engine/render/Image.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"

using namespace engine;

namespace {

// A 240 x 400 window showing the 480 x 800 design at half scale.
AppLoop* sharedLoop()
{
    // Built at the first call and kept until the process ends. If creation fails the null is kept
    // too, and each test stops at the check in SetUp.
    static std::unique_ptr<AppLoop> loop = [] {
        GLViewOptions options;
        options.headless = true;
        options.width = 240;
        options.height = 400;
        return AppLoop::create(options);
    }();
    return loop.get();
}

// The fixture registers it for touches and keys only; the background and foreground calls reach it
// through its Application base without any step here.
class Recorder : public TargetedTouchDelegate, public KeypadDelegate, public Application {
public:
    bool onTouchBegan(Touch* touch) override { return note("began", touch); }
    void onTouchMoved(Touch* touch) override { note("moved", touch); }
    void onTouchEnded(Touch* touch) override { note("ended", touch); }
    void onTouchCancelled(Touch* touch) override { note("cancelled", touch); }
    void keyBackClicked() override { calls.push_back("back"); }
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override { calls.push_back("background"); }
    void applicationWillEnterForeground() override { calls.push_back("foreground"); }

    std::vector<std::string> calls;

private:
    bool note(const char* phase, Touch* touch)
    {
        char text[64];
        // Positions are rounded to whole points, so the expected texts do not depend on small
        // float errors.
        std::snprintf(text, sizeof text, "%s %.0f,%.0f", phase, touch->getLocation().x, touch->getLocation().y);
        calls.push_back(text);
        // This is also the answer of onTouchBegan: true takes the touch, so its later phases are
        // delivered here.
        return true;
    }
};

class AppLoopTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        loop = sharedLoop();
        ASSERT_NE(loop, nullptr);
        Director* director = Director::getInstance();
        director->reset();
        // 240 / 480 and 400 / 800 are both 0.5, so the design fills the window without bars.
        director->setFrameSize(loop->getView().getDrawableSize());
        director->setDesignResolutionSize(480, 800, ResolutionPolicy::ShowAll);
        scene = Scene::create();
        director->runWithScene(scene);
        director->getTouchDispatcher()->addTargetedDelegate(&recorder, 0, true);
        director->getKeypadDispatcher()->addDelegate(&recorder);
    }
    void TearDown() override
    {
        // The recorder is destroyed with the fixture, so the dispatchers must let go of it first.
        Director::getInstance()->getTouchDispatcher()->removeDelegate(&recorder);
        Director::getInstance()->getKeypadDispatcher()->removeDelegate(&recorder);
        Director::getInstance()->reset();
    }

    void push(Uint32 type, int x, int y)
    {
        SDL_Event event{};
        event.type = type;
        // SDL_Event is a union and the two kinds keep their coordinates in different places, so
        // the member filled has to match the type.
        if (type == SDL_MOUSEMOTION) {
            event.motion.x = x, event.motion.y = y;
            event.motion.windowID = loop->getView().getWindowId();
        } else {
            event.button.button = SDL_BUTTON_LEFT;
            event.button.x = x, event.button.y = y;
            event.button.windowID = loop->getView().getWindowId();
        }
        SDL_PushEvent(&event);
    }
    void pushWindow(Uint8 what)
    {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = what;
        event.window.windowID = loop->getView().getWindowId();
        SDL_PushEvent(&event);
    }
    void pushKey(SDL_Keycode key)
    {
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.keysym.sym = key;
        SDL_PushEvent(&event);
    }

    AppLoop* loop = nullptr;
    Scene* scene = nullptr;
    Recorder recorder;
};

} // namespace

TEST_F(AppLoopTest, MouseBecomesATouchInDesignPoints)
{
    // Window pixels run y down at half the design's scale.
    push(SDL_MOUSEBUTTONDOWN, 60, 100);
    push(SDL_MOUSEMOTION, 70, 100);
    push(SDL_MOUSEBUTTONUP, 70, 120);
    push(SDL_MOUSEMOTION, 80, 80);  // no button held: no touch
    ASSERT_TRUE(loop->runFrame(1 / 60.f));
    // x is 60 / 0.5 = 120 and y is (400 - 100) / 0.5 = 600; the release at y 120 gives (400 - 120)
    // / 0.5 = 560.
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"began 120,600", "moved 140,600", "ended 140,560"}));
}

TEST_F(AppLoopTest, EscapeIsTheBackKeyAndMinimisingIsTheBackground)
{
    pushKey(SDLK_ESCAPE);
    pushWindow(SDL_WINDOWEVENT_MINIMIZED);
    pushWindow(SDL_WINDOWEVENT_MINIMIZED);  // reported twice: one background
    // Going to the background does not end the loop: the frame still answers true.
    ASSERT_TRUE(loop->runFrame(1 / 60.f));
    EXPECT_TRUE(loop->isInBackground());
    pushWindow(SDL_WINDOWEVENT_RESTORED);
    ASSERT_TRUE(loop->runFrame(1 / 60.f));
    // Escape was pushed first but is noted second: the background call is made before the key is
    // delivered.
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"background", "back", "foreground"}));
}

TEST_F(AppLoopTest, HeadlessFramesStepByTheAnimationIntervalAndQuitEndsTheLoop)
{
    Director* director = Director::getInstance();
    // Headless time does not follow the real clock, so a changed interval shows up exactly in the
    // delta time. It is set back below because the director is shared.
    director->setAnimationInterval(1 / 30.0);
    unsigned before = director->getTotalFrames();
    EXPECT_EQ(loop->run(5), 5u);
    EXPECT_EQ(director->getTotalFrames(), before + 5);
    EXPECT_FLOAT_EQ(director->getDeltaTime(), 1 / 30.f);
    director->setAnimationInterval(1 / 60.0);

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    // The quit is seen before the first frame, so no frame is counted. It must not stick to the
    // shared loop, as the test below needs runFrame to go on.
    EXPECT_EQ(loop->run(5), 0u);
}

TEST_F(AppLoopTest, ScreenshotShowsTheSceneLetterboxedAndOpaque)
{
    Director* director = Director::getInstance();
    // A squarer design than the window: bars above and below.
    director->setDesignResolutionSize(480, 480, ResolutionPolicy::ShowAll);
    scene->addChild(LayerColor::create(Color4B(255, 0, 0, 128)));
    ASSERT_TRUE(loop->runFrame(1 / 60.f));
    // mkdtemp writes the real name over the X's, so this has to be a writable array and not a
    // pointer to a literal.
    char pattern[] = "/tmp/jubilora-shot-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string path = std::string(pattern) + "/frame.png";
    ASSERT_TRUE(loop->saveScreenshot(path));
    Image* image = Image::createWithFile(path);
    ASSERT_NE(image, nullptr);
    ASSERT_EQ(image->getWidth(), 240);
    ASSERT_EQ(image->getHeight(), 400);
    auto pixel = [&](int x, int y) { return &image->getData()[(size_t(y) * 240 + x) * 4]; };
    EXPECT_NEAR(pixel(120, 200)[0], 128, 2);  // half-transparent red over black
    // The layer's own alpha of 128 must not end up in the picture, or the screenshot would be
    // see-through.
    EXPECT_EQ(pixel(120, 200)[3], 255);
    EXPECT_EQ(pixel(120, 20)[0], 0);  // the bar above the 240 x 240 viewport
    // rmdir takes only an empty folder, so the picture goes first.
    std::remove(path.c_str());
    rmdir(pattern);
}
