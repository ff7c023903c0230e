/*
 * Checks that a constructed Application is the one getInstance() returns, that destroying it
 * brings back null, and that host calls made through that pointer reach the overrides of the
 * derived class.
 */
#include <gtest/gtest.h>

#include "engine/platform/Application.h"

using namespace engine;

namespace {

class RecordingApplication : public Application {
public:
    bool applicationDidFinishLaunching() override
    {
        ++launches;
        return true;
    }
    void applicationDidEnterBackground() override { ++backgrounds; }
    void applicationWillEnterForeground() override { ++foregrounds; }

    int launches = 0, backgrounds = 0, foregrounds = 0;
};

} // namespace

TEST(Application, HostReachesTheLiveApplicationAndLaunchesItOnce)
{
    EXPECT_EQ(Application::getInstance(), nullptr);
    {
        RecordingApplication app;
        ASSERT_EQ(Application::getInstance(), &app);
        // Both calls return true, yet launches ends at 1: the second run() reports success without
        // calling applicationDidFinishLaunching() again.
        EXPECT_TRUE(Application::getInstance()->run());
        EXPECT_TRUE(app.run());
        Application::getInstance()->applicationDidEnterBackground();
        Application::getInstance()->applicationWillEnterForeground();
        EXPECT_EQ(app.launches, 1);
        EXPECT_EQ(app.backgrounds, 1);
        EXPECT_EQ(app.foregrounds, 1);
    }
    EXPECT_EQ(Application::getInstance(), nullptr);
}
