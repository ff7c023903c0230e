#include "platform/QVVideoAdCallback.h"

#include <gtest/gtest.h>

#include "engine/base/Integer.h"
#include "engine/base/Log.h"
#include "engine/events/NotificationCenter.h"

using namespace quenvale;

TEST(QVVideoAdCallback, EachEventIsLoggedAndPostedWithTheNetworkCode)
{
    struct Case {
        void (*report)(QVVideoAdsPlatform);
        const char* operation;
        const char* notification;
    };
    const Case cases[] = {
        {QVVideoAdCallback::videoAdsDidCache, "videoAdsDidCache", "kNotificationVideoAdsDidCache"},
        {QVVideoAdCallback::videoAdsDidShow, "videoAdsDidShow", "kNotificationVideoAdsDidShow"},
        {QVVideoAdCallback::videoAdsDidDismiss, "videoAdsDidDismiss", "kNotificationVideoAdsDidDismiss"},
        {QVVideoAdCallback::videoAdsCompleted, "videoAdsCompleted", "kNotificationVideoAdsCompleted"},
    };
    engine::Ref* observer = engine::Integer::create(0);
    for (const Case& c : cases) {
        // Stays -1 when no notification arrives and becomes -2 when one arrives without an
        // Integer, so a failure tells the two apart.
        int code = -1;
        engine::NotificationCenter::getInstance()->addObserver(observer, [&](engine::Ref* object) {
            auto* integer = engine::refCast<engine::Integer>(object);
            code = integer ? integer->getValue() : -2;
        }, c.notification);
        engine::LogCapture capture;
        c.report(7);
        // Checked straight after the call, so the notification must be delivered before the
        // callback returns.
        EXPECT_EQ(code, 7) << c.notification;
        EXPECT_TRUE(capture.contains(c.operation));
        // The handler refers to code, which ends with this pass of the loop, so it must be removed
        // here.
        engine::NotificationCenter::getInstance()->removeAllObservers(observer);
    }
}
