/*
 * Schedules a notification for a calendar date under a pinned clock and a fixed time zone, then
 * checks the delay in seconds and the text that reach Java.
 */
#include "platform/QVLocalNotification.h"

#include <cstdlib>
#include <ctime>

#include "PlatformTestSupport.h"
#include "engine/base/Clock.h"

using namespace quenvale;
using Method = QVJniMethod;

class QVLocalNotificationTest : public PlatformTest {};

TEST_F(QVLocalNotificationTest, ADateIsScheduledAtItsDistanceFromNow)
{
    setenv("TZ", "Asia/Shanghai", 1);
    // Makes the C library take up the new zone before the date is converted.
    tzset();
    engine::ClockPin clock(1700000000.25);  // 2023-11-15 06:13:20.25 in Shanghai
    QVNotificationDate date{2023, 11, 15, 20, 0, 0};
    QVLocalNotification::scheduleNotification(date, QVLocalNotificationRepeatDay, "Free coins");
    auto arguments = java.last(Method::ScheduleLocalNotification);
    ASSERT_EQ(arguments.size(), 2u);
    // From 06:13:20.25 to 20:00:00 is 13 h 46 min 39.75 s, or 49599.75 seconds.
    EXPECT_NEAR(std::get<double>(arguments[0]), 13 * 3600 + 46 * 60 + 40 - 0.25, 1e-6);
    EXPECT_EQ(std::get<std::string>(arguments[1]), "Free coins");
    unsetenv("TZ");
    tzset();
}
