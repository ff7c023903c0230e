// QVVideoAdCallback: the reward-video events the platform reports, logged and passed on
// as notifications carrying the video network's code (the video reward screen listens).
#pragma once

#include "platform/QVAdPlatform.h"

namespace quenvale {

/// Posted by QVVideoAdCallback with the video network's code (an engine::Integer).
extern const char* const kNotificationVideoAdsDidCache;
extern const char* const kNotificationVideoAdsDidShow;
extern const char* const kNotificationVideoAdsDidDismiss;
extern const char* const kNotificationVideoAdsCompleted;

class QVVideoAdCallback {
public:
    static void videoAdsDidCache(QVVideoAdsPlatform platform);
    static void videoAdsDidShow(QVVideoAdsPlatform platform);
    static void videoAdsDidDismiss(QVVideoAdsPlatform platform);
    static void videoAdsCompleted(QVVideoAdsPlatform platform);
};

} // namespace quenvale
