// The back key reaches every registered handler in order; changes during a key wait.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/events/KeypadDispatcher.h"

using namespace engine;

namespace {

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
    screen.onBack = [&] {
        dispatcher.removeDelegate(&alert);
        dispatcher.addDelegate(&late);
    };
    dispatcher.addDelegate(&screen);
    dispatcher.addDelegate(&alert);
    dispatcher.dispatchKey(KeypadDispatcher::Key::Back);
    EXPECT_EQ(log, std::vector<std::string>({"screen"}));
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
    dispatcher.postKey(KeypadDispatcher::Key::Back);
    EXPECT_TRUE(log.empty());
    dispatcher.dispatchPendingEvents();
    EXPECT_EQ(log.size(), 1u);
}
