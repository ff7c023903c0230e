/*
 * Hands reminders to the Java side through the JNI helper, which takes a delay in seconds and a
 * text. A calendar date is first turned into such a delay, and the repeat argument has no effect
 * in either form.
 */
#include "platform/QVLocalNotification.h"

#include "engine/base/Clock.h"
#include "formats/QVDate.h"
#include "platform/QVJniHelper.h"

namespace quenvale {

void QVLocalNotification::cancelAllNotifications() { QVJniCancelAllLocalNotifications(); }

void QVLocalNotification::scheduleNotification(double secondsFromNow, QVLocalNotificationRepeat,
    const std::string& text)
{
    QVJniScheduleLocalNotification(secondsFromNow, text);
}

void QVLocalNotification::scheduleNotification(const QVNotificationDate& date, QVLocalNotificationRepeat repeat,
    const std::string& text)
{
    QVDate* at = QVDate::now();
    at->setYear(date.year);
    at->setMonth(date.month);
    at->setDay(date.day);
    at->setHour(date.hour);
    at->setMinute(date.minute);
    at->setSecond(date.second);
    // The date becomes a distance from the current clock: 90 seconds ahead gives 90.
    scheduleNotification(at->getSecondsSince1970() - engine::now(), repeat, text);
}

} // namespace quenvale
