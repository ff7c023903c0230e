// The back key reaches every registered handler in order; changes during a key wait.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/events/KeypadDispatcher.h"

using namespace engine;

namespace {

// Notes its name in a list shared by several handlers, so the list shows who was called and in
// what order. The name is added before onBack runs, so a handler is recorded even when its
// callback changes the dispatcher.
struct BackRecorder : KeypadDelegate {
    BackRecorder(std::string label, std::vector<std::string>& sink) : name(std::move(label)), log(sink) {}
    void keyBackClicked() override
    {
        log.push_back(name);
        if (onBack)
            onBack();
    }
    std::string name;
    std::vector<std::string>& log;
    std::function<void()> onBack;
};

} // namespace

TEST(KeypadDispatcher, BackKeyReachesEveryHandlerInRegistrationOrder)
{
    std::vector<std::string> log;
    KeypadDispatcher dispatcher;
    BackRecorder screen("screen", log), alert("alert", log);
    dispatcher.addDelegate(&screen);
    dispatcher.addDelegate(&alert);
    dispatcher.addDelegate(&screen);  // once only
    EXPECT_TRUE(dispatcher.dispatchKey(KeypadDispatcher::Key::Back));
    EXPECT_EQ(log, std::vector<std::string>({"screen", "alert"}));
}

TEST(KeypadDispatcher, HandlerRemovedByAnEarlierOneIsSkippedAndNewOnesWait)
{
    std::vector<std::string> log;
    KeypadDispatcher dispatcher;
    BackRecorder screen("screen", log), alert("alert", log), late("late", log);
    // Both changes happen while the key is being handed out. The removal takes effect at once, so
    // alert is skipped, but the new handler has to wait for the next key.
    screen.onBack = [&] {
        dispatcher.removeDelegate(&alert);
        dispatcher.addDelegate(&late);
    };
    dispatcher.addDelegate(&screen);
    dispatcher.addDelegate(&alert);
    dispatcher.dispatchKey(KeypadDispatcher::Key::Back);
    EXPECT_EQ(log, std::vector<std::string>({"screen"}));
    // Without its callback, screen leaves the registration alone, so the second key shows the
    // state the first one left behind.
    screen.onBack = nullptr;
    log.clear();
    dispatcher.dispatchKey(KeypadDispatcher::Key::Back);
    EXPECT_EQ(log, std::vector<std::string>({"screen", "late"}));
}

TEST(KeypadDispatcher, PostedKeysWaitForTheFrame)
{
    std::vector<std::string> log;
    KeypadDispatcher dispatcher;
    BackRecorder screen("screen", log);
    dispatcher.addDelegate(&screen);
    // Posting only queues the key. The handler runs when the pending events are dispatched.
    dispatcher.postKey(KeypadDispatcher::Key::Back);
    EXPECT_TRUE(log.empty());
    dispatcher.dispatchPendingEvents();
    EXPECT_EQ(log.size(), 1u);
}

namespace {

// A handler that is also a reference-counted object and notes when it goes.
struct OwnedHandler : Ref, KeypadDelegate {
    explicit OwnedHandler(bool& goneFlag) : gone(goneFlag) {}
    ~OwnedHandler() override { gone = true; }
    void keyBackClicked() override
    {
        // Refers straight to the test's variable and not to the member, so it can still be read if
        // this object is destroyed below.
        bool& flag = gone;
        // The callback is moved into a local variable, since it may destroy this object, and a
        // function stored in the object would be destroyed while running.
        std::function<void()> drop = std::move(onBack);
        drop();
        goneInsideItsOwnCallback = flag;  // a static: nothing of this object is read
    }
    bool& gone;
    std::function<void()> onBack;
    // Static, so the result can be written and checked without the object.
    static inline bool goneInsideItsOwnCallback = false;
};

} // namespace

TEST(KeypadDispatcher, AHandlerThatLetsItselfGoLivesUntilItsCallbackReturns)
{
    // An alert closing on the back key leaves the stage, which may drop its last owner.
    KeypadDispatcher dispatcher;
    bool gone = false;
    auto* alert = new OwnedHandler(gone);
    alert->onBack = [&] {
        dispatcher.removeDelegate(alert);
        // Drops the reference from new, the last one the test holds. The handler has to stay alive
        // until keyBackClicked() returns, so the dispatcher must keep it for the length of the
        // call even though it has just been removed.
        alert->release();
    };
    dispatcher.addDelegate(alert);
    dispatcher.dispatchKey(KeypadDispatcher::Key::Back);
    EXPECT_FALSE(OwnedHandler::goneInsideItsOwnCallback);
    EXPECT_TRUE(gone) << "and goes once the callback is over";
}
