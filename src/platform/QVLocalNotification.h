// QVLocalNotification: reminders the platform shows while the game is closed.
#pragma once

#include <cstdint>
#include <string>

namespace quenvale {

/// Accepted for other platforms; this one does not repeat reminders.
enum QVLocalNotificationRepeat : int32_t {
    QVLocalNotificationRepeatNone = 0,
    QVLocalNotificationRepeatDay = 1,
    QVLocalNotificationRepeatWeek = 2,
};

/// A local calendar date and time of day.
struct QVNotificationDate {
    int32_t year = 0;
    int32_t month = 0;
    int32_t day = 0;
    int32_t hour = 0;
    int32_t minute = 0;
    int32_t second = 0;
};

class QVLocalNotification {
public:
    static void cancelAllNotifications();
    static void scheduleNotification(double secondsFromNow, QVLocalNotificationRepeat repeat, const std::string& text);
    /// At that local date and time.
    static void scheduleNotification(const QVNotificationDate& date, QVLocalNotificationRepeat repeat,
        const std::string& text);
};

} // namespace quenvale
