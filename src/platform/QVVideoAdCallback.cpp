/*
 * Turns each reward-video event into a log line and a notification whose object is the video
 * network's code, wrapped in an Integer. The four callbacks share one helper and differ only in
 * the operation and notification names they pass; no state is kept between events.
 */
#include "platform/QVVideoAdCallback.h"

#include "engine/base/Integer.h"
#include "engine/base/Log.h"
#include "engine/events/NotificationCenter.h"

namespace quenvale {

const char* const kNotificationVideoAdsDidCache = "kNotificationVideoAdsDidCache";
const char* const kNotificationVideoAdsDidShow = "kNotificationVideoAdsDidShow";
const char* const kNotificationVideoAdsDidDismiss = "kNotificationVideoAdsDidDismiss";
const char* const kNotificationVideoAdsCompleted = "kNotificationVideoAdsCompleted";

namespace {

// Logs before posting, so the event's line precedes whatever the listeners log. The network's code
// travels only in the notification, not in the log line.
void report(const char* operation, const char* notification, QVVideoAdsPlatform platform)
{
    engine::log("%s", operation);
    engine::NotificationCenter::getInstance()->postNotification(notification, engine::Integer::create(platform));
}

} // namespace

void QVVideoAdCallback::videoAdsDidCache(QVVideoAdsPlatform platform)
{
    report("videoAdsDidCache", kNotificationVideoAdsDidCache, platform);
}

void QVVideoAdCallback::videoAdsDidShow(QVVideoAdsPlatform platform)
{
    report("videoAdsDidShow", kNotificationVideoAdsDidShow, platform);
}

void QVVideoAdCallback::videoAdsDidDismiss(QVVideoAdsPlatform platform)
{
    report("videoAdsDidDismiss", kNotificationVideoAdsDidDismiss, platform);
}

void QVVideoAdCallback::videoAdsCompleted(QVVideoAdsPlatform platform)
{
    report("videoAdsCompleted", kNotificationVideoAdsCompleted, platform);
}

} // namespace quenvale
