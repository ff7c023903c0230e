/*
 * Covers how earned points become coins, an alert and a notification, for a list of units as well
 * as for a plain amount from a wall. The fixture listens to both notifications and records their
 * names and last object, while the faked Java side records the alerts. Coins are compared with the
 * balance before the call, as the data source is shared.
 */
#include "promo/QVPointWallHandler.h"

#include "AdKitTestSupport.h"
#include "data/DataSource.h"
#include "data/GameUser.h"
#include "engine/base/Array.h"
#include "engine/base/Integer.h"
#include "engine/events/NotificationCenter.h"
#include "formats/QVNumber.h"

using namespace quenvale;
using Method = QVJniMethod;

namespace {

class QVPointWallHandlerTest : public AdKitTest {
protected:
    void SetUp() override
    {
        AdKitTest::SetUp();
        // Serves only as the key under which the callbacks are added and removed; its value is
        // never read.
        observer.reset(engine::Integer::create(0));
        for (const char* name : {"kNotificationDidReceivePointUnitsFromWall", "kNotificationDidReceivePointsFromWall"}) {
            engine::NotificationCenter::getInstance()->addObserver(observer.get(), [this, name](engine::Ref* object) {
                posted.push_back(name);
                lastObject = object;
            }, name);
        }
        // Created before the calls are cleared, so Java calls made while it loads are not counted
        // by the tests.
        DataSource::sharedDataSource();
        java.calls.clear();
    }
    void TearDown() override
    {
        // The callbacks capture this fixture, and the notification center outlives it.
        engine::NotificationCenter::getInstance()->removeAllObservers(observer.get());
        AdKitTest::TearDown();
    }
    int coins() const { return DataSource::sharedDataSource()->getGameUser()->getCoinsCount(); }
    std::string alertMessage() const
    {
        auto arguments = java.last(Method::ShowAlert);
        return arguments.size() == 3 ? std::get<std::string>(arguments[1]) : "<no alert>";
    }

    engine::RefPtr<engine::Ref> observer;
    std::vector<std::string> posted;
    // Not retained, so it may be read only while the posted object is still alive.
    engine::Ref* lastObject = nullptr;
};

} // namespace

TEST_F(QVPointWallHandlerTest, UnitsArePaidTheirPointsCutToWholeCoinsAsTheyAddUp)
{
    engine::Array* units = engine::Array::create();
    // The running total is cut after each unit. Added up first and cut once, 49.5 + 49.5 + 0.5 =
    // 99.5 would pay 99 instead of 98.
    for (const char* price : {"0.99", "0.99", "0.01"})
        units->addObject(unitFor("com.a", price));
    units->addObject(engine::String::create("not a unit"));
    int before = coins();
    QVPointWallHandler::didRecievePoint(units, QVAdPlatformQVAdKit);
    // 49.5 -> 49, 98.5 -> 98, 98.5 -> 98.
    EXPECT_EQ(coins(), before + 98);
    EXPECT_EQ(java.count(Method::ShowAlert), 1u);
    EXPECT_NE(alertMessage().find(" 98 "), std::string::npos);
    EXPECT_EQ(posted, std::vector<std::string>{"kNotificationDidReceivePointUnitsFromWall"});
    EXPECT_EQ(lastObject, units);
}

TEST_F(QVPointWallHandlerTest, NothingEarnedShowsNoAlertButIsStillAnnounced)
{
    engine::Array* units = engine::Array::create();
    units->addObject(unitFor("com.a", "0"));
    int before = coins();
    QVPointWallHandler::didRecievePoint(units, QVAdPlatformQVAdKit);
    EXPECT_EQ(coins(), before);
    EXPECT_EQ(java.count(Method::ShowAlert), 0u);
    // Units worth nothing are still announced, whereas a wall amount of 0 or less posts nothing.
    EXPECT_EQ(posted.size(), 1u);
}

TEST_F(QVPointWallHandlerTest, WallPointsArePaidFromOnePointUp)
{
    int before = coins();
    QVPointWallHandler::didRecievePoints(0, QVAdPlatformTapjoy);
    QVPointWallHandler::didRecievePoints(-5, QVAdPlatformTapjoy);
    EXPECT_EQ(coins(), before);
    EXPECT_TRUE(posted.empty());

    QVPointWallHandler::didRecievePoints(120, QVAdPlatformTapjoy);
    EXPECT_EQ(coins(), before + 120);
    ASSERT_EQ(posted, std::vector<std::string>{"kNotificationDidReceivePointsFromWall"});
    // The amount travels boxed in a QVNumber, because a notification carries an object.
    auto* number = engine::refCast<QVNumber>(lastObject);
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(number->intValue(), 120);
}

TEST_F(QVPointWallHandlerTest, TheAlertSpacesTheAmountInEnglishButNotInChinese)
{
    QVPointWallHandler::didRecievePoints(7, QVAdPlatformYouMi);
    EXPECT_EQ(alertMessage(), " 7 ");
    QVLanguageHelper::setCurrentLanguage(kQVLanguageChinese);
    QVPointWallHandler::didRecievePoints(7, QVAdPlatformYouMi);
    EXPECT_EQ(alertMessage(), "7");
}
