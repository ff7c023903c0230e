// QVVideoAdCallback: the reward-video events the platform reports, logged and passed on
// as notifications carrying the video network's code (the video reward screen listens).
#pragma once

#include "platform/QVAdPlatform.h"

namespace quenvale {

class QVVideoAdCallback {
public:
    static void videoAdsDidCache(QVVideoAdsPlatform platform);
    static void videoAdsDidShow(QVVideoAdsPlatform platform);
    static void videoAdsDidDismiss(QVVideoAdsPlatform platform);
    static void videoAdsCompleted(QVVideoAdsPlatform platform);
};

} // namespace quenvale
