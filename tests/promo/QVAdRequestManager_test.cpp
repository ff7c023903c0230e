/*
 * Checks the feature list download from request to delegate against a local PromotionServer: which
 * app ids arrive and in which order, or which failure text. A test sets up the server's answer,
 * calls loadFeatureList and then steps the scheduler by hand, because the answer is not there when
 * the call returns. The server address and the HttpClient limits are shared by all managers, so
 * whatever changes them has to put them back.
 */
#include "promo/QVAdRequestManager.h"

#include <atomic>
#include <chrono>
#include <thread>

#include "AdKitTestSupport.h"
#include "PromotionServer.h"
#include "config/BuildSettings.h"
#include "engine/base/Array.h"
#include "engine/events/Scheduler.h"
#include "engine/network/HttpClient.h"
#include "promo/QVAdRequestManagerDelegate.h"

using namespace quenvale;
using namespace std::chrono_literals;

namespace {

// Keeps plain std::string copies, so the tests can compare them after the autorelease pool has
// been drained. The wall callbacks stay empty because these tests load the feature list alone.
class RecordingDelegate : public QVAdRequestManagerDelegate {
public:
    void didLoadFeatureListFailed(const std::string& error) override { failures.push_back(error); }
    void didLoadFeatureList(engine::Array* units) override
    {
        for (const engine::RefPtr<engine::Ref>& element : *units)
            names.push_back(static_cast<QVAdUnit*>(element.get())->getAppID()->getString());
        // Counts calls, not units, so a list that arrives empty still differs from no list at all.
        ++lists;
    }
    void didLoadWallListFailed(const std::string&) override {}
    void didLoadWallList(engine::Array*) override {}

    std::vector<std::string> failures;
    std::vector<std::string> names;
    int lists = 0;
};

class QVAdRequestManagerTest : public AdKitTest {
protected:
    void SetUp() override
    {
        AdKitTest::SetUp();
        QVAdRequestManager::setServerUrl(server.url());
        manager.reset(QVAdRequestManager::create());
        manager->setDelegate(&delegate);
    }
    void TearDown() override
    {
        QVAdRequestManager::setServerUrl(buildsettings::kPromoServerUrl);
        AdKitTest::TearDown();
    }

    /// Steps the main thread until the download has ended (the limit only keeps a broken
    /// build from hanging).
    void waitForAnswer()
    {
        auto deadline = std::chrono::steady_clock::now() + 60s;
        while (manager->isLoading() && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(5ms);
            engine::Scheduler::getInstance()->update(0.005f);
            engine::AutoreleasePool::getInstance()->drain();  // as each frame does
        }
        ASSERT_FALSE(manager->isLoading());
    }

    // Members are destroyed in reverse order, so the manager goes before the delegate it holds a
    // plain pointer to, and before the server.
    PromotionServer server;
    RecordingDelegate delegate;
    engine::RefPtr<QVAdRequestManager> manager;
    engine::LogCapture quiet;
};

} // namespace

TEST_F(QVAdRequestManagerTest, TheListKeepsOnlyOtherUninstalledGamesNewAndSameKindFirst)
{
    java.setInstalled({"com.installed"});
    EXPECT_EQ(QVAdRequestManager::getFeatureListUrl(), server.url() + "/FeaturedGames/Featured-Android.txt");
    manager->loadFeatureList();
    waitForAnswer();
    EXPECT_EQ(delegate.lists, 1);
    // Two ids of the Chinese test's list are absent: com.installed, marked as installed above, and
    // com.zh, which is for Chinese players.
    EXPECT_EQ(delegate.names, (std::vector<std::string>{"com.c", "com.a", "com.b"}));
}

TEST_F(QVAdRequestManagerTest, GamesOnlyForChinesePlayersShowInChinese)
{
    QVLanguageHelper::setCurrentLanguage(kQVLanguageChinese);
    manager->loadFeatureList();
    waitForAnswer();
    EXPECT_EQ(delegate.names, (std::vector<std::string>{"com.c", "com.a", "com.b", "com.zh", "com.installed"}));
}

TEST_F(QVAdRequestManagerTest, AFailedOrUnreadableDownloadReportsWhy)
{
    struct Case {
        PromotionServer::Mode mode;
        const char* expected;
    };
    const Case cases[] = {
        {PromotionServer::Mode::Garbage, "Parser Failed"},
        {PromotionServer::Mode::TopLevelArray, "Parser Failed"},
        {PromotionServer::Mode::NoList, "Parser Failed"},
    };
    // One manager goes through all the cases, so a failed parse must also leave it ready to load
    // again.
    for (const Case& c : cases) {
        server.mode = c.mode;
        delegate.failures.clear();
        manager->loadFeatureList();
        waitForAnswer();
        EXPECT_EQ(delegate.failures, std::vector<std::string>{c.expected});
    }
    server.mode = PromotionServer::Mode::Error;
    delegate.failures.clear();
    manager->loadFeatureList();
    waitForAnswer();
    ASSERT_EQ(delegate.failures.size(), 1u);
    // The text of a failed transfer is not fixed here; it only has to be present and differ from
    // the parser's, so the two kinds of failure can be told apart.
    EXPECT_NE(delegate.failures[0], "Parser Failed");
    EXPECT_FALSE(delegate.failures[0].empty());
    EXPECT_EQ(delegate.lists, 0);
}

TEST_F(QVAdRequestManagerTest, ATimedOutOrOversizedAnswerIsAFailureToo)
{
    engine::HttpClient* client = engine::HttpClient::getInstance();
    // The client is a singleton: limits left changed here would also govern the downloads of later
    // tests.
    int readTimeout = client->getTimeoutForRead();
    size_t maxBody = client->getMaxBodySize();
    client->setTimeoutForRead(1);
    client->setMaxBodySize(16 * 1024);
    for (PromotionServer::Mode mode : {PromotionServer::Mode::Hang, PromotionServer::Mode::Huge}) {
        server.mode = mode;
        delegate.failures.clear();
        manager->loadFeatureList();
        waitForAnswer();
        ASSERT_EQ(delegate.failures.size(), 1u);
        EXPECT_FALSE(delegate.failures[0].empty());
        EXPECT_NE(delegate.failures[0], "Parser Failed");
    }
    client->setTimeoutForRead(readTimeout);
    client->setMaxBodySize(maxBody);
    EXPECT_EQ(delegate.lists, 0);
}

TEST_F(QVAdRequestManagerTest, ARefusedConnectionIsAFailureToo)
{
    // The manager already exists, so this relies on loadFeatureList reading the address when it is
    // called, not when the manager is created.
    QVAdRequestManager::setServerUrl("http://127.0.0.1:1");
    manager->loadFeatureList();
    waitForAnswer();
    ASSERT_EQ(delegate.failures.size(), 1u);
    EXPECT_FALSE(delegate.failures[0].empty());
}

TEST_F(QVAdRequestManagerTest, ASecondDownloadWhileOneRunsIsIgnored)
{
    server.mode = PromotionServer::Mode::Slow;
    manager->loadFeatureList();
    manager->loadFeatureList();
    waitForAnswer();
    // One hit and one list together show that the second call was dropped, neither sent at once
    // nor queued for later.
    EXPECT_EQ(server.hits, 1);
    EXPECT_EQ(delegate.lists, 1);
}

TEST_F(QVAdRequestManagerTest, TheManagerStaysAliveWhileItsDownloadRuns)
{
    server.mode = PromotionServer::Mode::Slow;
    manager->loadFeatureList();
    QVAdRequestManager* running = manager.get();
    manager = nullptr;  // only the request keeps it now
    auto deadline = std::chrono::steady_clock::now() + 60s;
    // There is no manager left to ask isLoading, so the delegate's count ends the loop. Unlike
    // waitForAnswer it does not drain the pool, which keeps the request alive until the explicit
    // drain below.
    while (delegate.lists == 0 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(5ms);
        engine::Scheduler::getInstance()->update(0.005f);
    }
    EXPECT_EQ(delegate.lists, 1);
    EXPECT_FALSE(quiet.contains("~QVAdKitRequest"));
    engine::AutoreleasePool::getInstance()->drain();
    // The request, and with it the last hold on the manager, is gone with the frame.
    EXPECT_TRUE(quiet.contains("~QVAdKitRequest"));
    (void)running;
}

TEST_F(QVAdRequestManagerTest, ALongListIsReadUpToItsFirstTwoHundredEntriesWithoutUnusablePrices)
{
    server.mode = PromotionServer::Mode::Long;
    manager->loadFeatureList();
    waitForAnswer();
    ASSERT_EQ(delegate.lists, 1);
    // Of 250 entries 200 are read, and 2 of those have no usable price: 200 - 2 = 198. The second
    // name being com.long.3 shows that entries 1 and 2 were the refused ones.
    ASSERT_EQ(delegate.names.size(), 198u);
    EXPECT_EQ(delegate.names.front(), "com.long.0");
    EXPECT_EQ(delegate.names[1], "com.long.3");
    EXPECT_EQ(delegate.names.back(), "com.long.199");
    EXPECT_EQ(quiet.countContaining("the list has 250 entries; the first 200 are read, the rest dropped"), 1u);
    EXPECT_EQ(quiet.countContaining("has no usable price"), 2u);
}
