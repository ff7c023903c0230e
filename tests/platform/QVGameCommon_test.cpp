#include "platform/QVGameCommon.h"

#include "PlatformTestSupport.h"
#include "data/DataSource.h"
#include "engine/scene/Director.h"
#include "data/GameUser.h"
#include "platform/QVGameCenter.h"

using namespace quenvale;
using Method = QVJniMethod;

class QVGameCommonTest : public PlatformTest {};

TEST_F(QVGameCommonTest, TheStorePageIsOnTheStoreWebHost)
{
    java.answer(Method::GetAppPackageName, std::string("com.quenvale.Jubilora"));
    EXPECT_EQ(QVGameCommon::getAppUrl(), "https://play.google.com/store/apps/details?id=com.quenvale.Jubilora");
    QVGameCommon::setStoreWebHost("127.0.0.1:8080");
    // The characters & and = would end the id inside a query, so they must come out as %26 and
    // %3D, while _ and - stay as they are.
    java.answer(Method::GetAppPackageName, std::string("my_app-2&b=c"));
    EXPECT_EQ(QVGameCommon::getAppUrl(), "https://127.0.0.1:8080/store/apps/details?id=my_app-2%26b%3Dc");
    // The host outlives the test, so it is put back for later ones.
    QVGameCommon::setStoreWebHost("play.google.com");
}

TEST_F(QVGameCommonTest, AppFactsAreEmptyWhenThePlatformCannotTell)
{
    java.answer(Method::GetAppVersion, std::string("2.3"));
    java.remove(Method::GetAppName);
    engine::LogCapture capture;
    EXPECT_EQ(QVGameCommon::getAppName(), "");
    EXPECT_EQ(QVGameCommon::getAppVersion(), "2.3");
}

TEST_F(QVGameCommonTest, ExitTellsThePlatformThenEndsTheDirector)
{
    QVGameCommon::gameExit();
    EXPECT_EQ(java.count(Method::GameExit), 1u);
    engine::Director* director = engine::Director::getInstance();
    // One frame is run before the check, so an end that waits for the next frame counts too.
    director->step(1 / 60.f);
    EXPECT_TRUE(director->hasEnded());
    director->reset();
}

TEST(QVGameCenter, AConfirmedScoreBecomesTheRecordAndIsSaved)
{
    TemporaryDirectory directory;
    // Set before the report, because the save it sets off goes to the writable path.
    engine::FileUtils::getInstance()->setWritablePath(directory.path + "/");
    QVGameCenter::didReportScore(500, "grp.com.quenvale.jubilora.highcoins");
    EXPECT_EQ(DataSource::sharedDataSource()->getGameUser()->getRankRecordCoinsCount(), 500);
    // The file is looked for only once the save has finished.
    EXPECT_TRUE(DataSource::sharedDataSource()->waitUntilSaved());
    EXPECT_TRUE(std::filesystem::exists(directory.path + "/userdata.bin"));
}
