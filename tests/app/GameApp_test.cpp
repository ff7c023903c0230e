/*
 * Launches the whole application against recorded Java calls and recorded audio, then checks what
 * has happened after a given number of frames or seconds. A test builds a GameApp on the stack, or
 * lets NativeEntry make one, runs it and steps the director through splash, chooser and main menu.
 * The director, notification center, resolution helper and user data are shared by the process, so
 * the fixture resets them and the observers are removed before a test returns. Order is proved by
 * positions in the call list, or by sampling a count inside a notification.
 */
#include "app/GameApp.h"

#include <algorithm>
#include <filesystem>

#include "ZEVav/QVResolution.h"
#include "ZEVav/QVResolutionHelper.h"
#include "app/NativeEntry.h"
#include "app/SplashLayer.h"
#include "app/TestLayer.h"
#include "engine/base/Array.h"
#include "engine/platform/FileUtils.h"
#include "screens/MainMenuLayer.h"
#include "screens/ScreenFixture.h"

using quenvale::QVJniMethod;

namespace {

class GameAppTest : public screentest::ScreenTest {
protected:
    void SetUp() override
    {
        // The base fixture goes first, since the recording set up below builds on it.
        ScreenTest::SetUp();
        quenvale::QVThirdPartyLib::resetForTesting();
        // These calls go into javaCalls, where firstCall and javaCount look for them.
        // ScheduleLocalNotification is among them so that a count of zero means it was not called.
        recordJava({QVJniMethod::InitBannerAd, QVJniMethod::InitInterstitialAd, QVJniMethod::InitVideoAds,
                    QVJniMethod::InitIAP, QVJniMethod::UmengUpdateOnlineConfig, QVJniMethod::CheckUpdate,
                    QVJniMethod::ScheduleLocalNotification});
    }
    void TearDown() override
    {
        NativeEntry::resetForTesting();
        // The resolution helper outlives the test, so a list of two set by one test would decide
        // whether the next one sees a chooser.
        quenvale::QVResolutionHelper::sharedResolutionHelper()->setSupportResolutions(supported(1));
        ScreenTest::TearDown();
    }
    /// The first n resolutions of the portrait phones.
    static engine::Array* supported(size_t n)
    {
        engine::Array* list = engine::Array::create();
        // Only two types are listed, so n may be 0, 1 or 2; a larger n would read past the array.
        const quenvale::QVResolutionType types[] = {quenvale::kQVResolution480x800, quenvale::kQVResolution640x960};
        for (size_t i = 0; i < n; ++i)
            list->addObject(quenvale::QVResolution::create(types[i]));
        return list;
    }
    /// Where in the recorded Java calls id first came (calls.size() when never).
    size_t firstCall(QVJniMethod id) const
    {
        auto found = std::find_if(javaCalls.begin(), javaCalls.end(), [id](const auto& call) { return call.first == id; });
        // A call that never came gets the index one past the end, so it compares as later than
        // every recorded call.
        return size_t(found - javaCalls.begin());
    }
    // Looks only at the direct children of the running scene, and gives null when no scene runs or
    // no child is a T. During a transition the running scene may not hold the layer yet, so
    // callers step far enough first.
    template <typename T>
    static T* firstLayer()
    {
        engine::Scene* scene = director().getRunningScene();
        if (!scene)
            return nullptr;
        for (const auto& child : scene->getChildren())
            if (auto* layer = dynamic_cast<T*>(child.get()))
                return layer;
        return nullptr;
    }
};

} // namespace

TEST_F(GameAppTest, LaunchFitsTheDesignAndShowsTheSplashFirst)
{
    GameApp app;
    ASSERT_TRUE(app.run());
    EXPECT_EQ(GameApp::sharedGameApp(), &app);
    EXPECT_DOUBLE_EQ(director().getAnimationInterval(), 1.0 / 60);
    EXPECT_EQ(director().getWinSize(), engine::Size(480, 800));
    const std::vector<std::string> paths = engine::FileUtils::getInstance()->getSearchPaths();
    // The last path is built from the first: a resolution folder "480x800" gives
    // "Android/480x800".
    ASSERT_EQ(paths.size(), 4u);
    EXPECT_EQ(paths[1], "Sound");
    EXPECT_EQ(paths[2], "Font");
    EXPECT_EQ(paths[3], "Android/" + paths[0]);
    step(1);
    EXPECT_NE(firstLayer<SplashLayer>(), nullptr);
    EXPECT_FALSE(DataSource::sharedDataSource() == nullptr);
}

TEST_F(GameAppTest, SplashStartsTheServicesInOrderThenFadesToTheMainMenu)
{
    bool timeFailed = false;
    // The center needs some Ref as the observer's identity, and an empty array will do. The RefPtr
    // keeps it alive while frames are stepped.
    engine::RefPtr<engine::Ref> observer(engine::Array::create());
    engine::NotificationCenter::getInstance()->addObserver(observer.get(), [&timeFailed](engine::Ref*) { timeFailed = true; },
                                                           quenvale::kNotificationQVDateKitLoadServerTimeFailed);
    GameApp app;
    app.run();
    step(1);
    // After one frame the splash is up but no service has started, so slow starts cannot delay the
    // first picture.
    EXPECT_TRUE(javaCalls.empty());
    stepSeconds(0.2);
    const std::vector<QVJniMethod> order = {QVJniMethod::UmengUpdateOnlineConfig, QVJniMethod::InitBannerAd,
                                            QVJniMethod::InitInterstitialAd, QVJniMethod::InitVideoAds,
                                            QVJniMethod::InitIAP, QVJniMethod::CheckUpdate};
    // Six calls make five neighbouring pairs. A missing call in the middle fails the pair it
    // opens, but a missing last call would still pass as "later".
    for (size_t i = 0; i + 1 < order.size(); ++i)
        EXPECT_LT(firstCall(order[i]), firstCall(order[i + 1])) << i;
    // Closes that gap: the last call must have an index inside the list.
    EXPECT_LT(firstCall(order.back()), javaCalls.size());
    EXPECT_EQ(java.priceRequests.size(), 1u);
    // Asked (the servers of the test never answer well).
    waitForServerTimeAnswer();
    EXPECT_TRUE(timeFailed);
    // The handler holds a reference to a local flag, so it must be gone before the test returns.
    engine::NotificationCenter::getInstance()->removeAllObservers(observer.get());
    stepSeconds(0.7);
    EXPECT_NE(firstLayer<MainMenuLayer>(), nullptr);
    EXPECT_FALSE(firstLayer<MainMenuLayer>()->getShouldShowInterstitial());
}

TEST_F(GameAppTest, BackgroundSavesEverythingAndLeavesNoReminder)
{
    GameApp app;
    app.run();
    user()->setCoinsCount(4321);
    // Asking for the helper makes sure it exists before the application goes to the background,
    // where its data file is expected to be written.
    quenvale::QVAdKitHelper::sharedAdKitHelper();
    app.applicationDidEnterBackground();
    EXPECT_FALSE(director().isAnimating());
    EXPECT_EQ(audio->count(engine::RecordingBackend::Kind::PauseMusic), 1u);
    EXPECT_EQ(javaCount(QVJniMethod::CancelAllLocalNotifications), 1u);
    EXPECT_EQ(javaCount(QVJniMethod::ScheduleLocalNotification), 0u);
    EXPECT_TRUE(std::filesystem::exists(folder / "save" / "qvadkitdata.bin"));
    // Dropping the data source forces the next user() to load from disk, so 4321 proves the save
    // and not just what was in memory.
    DataSource::purgeDataSource();
    EXPECT_EQ(user()->getCoinsCount(), 4321);
}

TEST_F(GameAppTest, ForegroundAsksTheTimeAndAnnouncesItselfBeforeTheMusicResumes)
{
    GameApp app;
    app.run();
    appInfo()->setRemindRateReward(true);
    const int coins = user()->getCoinsCount();
    app.applicationDidEnterBackground();
    // 99 is a count the test cannot reach. If the notification never comes it stays, and the
    // comparison with 0 fails.
    size_t resumedWhenPosted = 99;
    engine::RefPtr<engine::Ref> observer(engine::Array::create());
    engine::NotificationCenter::getInstance()->addObserver(
        observer.get(),
        [this, &resumedWhenPosted](engine::Ref*) {
            resumedWhenPosted = audio->count(engine::RecordingBackend::Kind::ResumeMusic);
        },
        kNotificationWillEnterForeground);
    app.applicationWillEnterForeground();
    engine::NotificationCenter::getInstance()->removeAllObservers(observer.get());
    EXPECT_TRUE(director().isAnimating());
    EXPECT_TRUE(quenvale::QVDateKitHelper::sharedDateKitHelper()->isLoadingTime());
    EXPECT_EQ(resumedWhenPosted, 0u);
    // Zero resumes at the notification and one afterwards together prove that the announcement
    // came first.
    EXPECT_EQ(audio->count(engine::RecordingBackend::Kind::ResumeMusic), 1u);
    EXPECT_GT(user()->getCoinsCount(), coins) << "the owed rating reward is paid";
}

TEST_F(GameAppTest, SecondSurfaceRestoresStateWithoutASecondApplication)
{
    NativeEntry::rendererInit(480, 800);
    GameApp* first = NativeEntry::getApplication();
    ASSERT_NE(first, nullptr);
    bool told = false;
    engine::RefPtr<engine::Ref> observer(engine::Array::create());
    // Added after the first rendererInit, so only the second surface can set the flag.
    engine::NotificationCenter::getInstance()->addObserver(observer.get(), [&told](engine::Ref*) { told = true; },
                                                           kEventComeToForeground);
    NativeEntry::rendererInit(480, 800);
    engine::NotificationCenter::getInstance()->removeAllObservers(observer.get());
    EXPECT_EQ(NativeEntry::getApplication(), first);
    EXPECT_EQ(engine::Application::getInstance(), first);
    EXPECT_TRUE(told);
}

TEST_F(GameAppTest, ChooserAppearsOnlyWhenThereIsSomethingToChoose)
{
    struct Case {
        bool language, resolution;
        size_t resolutions;
        bool chooser;
    };
    // A language choice is enough by itself, but a resolution choice needs at least two entries:
    // with one, the layer appears without a chooser.
    for (const Case c : {Case{true, false, 1, true}, Case{false, true, 2, true}, Case{false, true, 1, false}}) {
        SCOPED_TRACE(std::to_string(c.language) + std::to_string(c.resolution) + std::to_string(c.resolutions));
        quenvale::QVResolutionHelper::sharedResolutionHelper()->setSupportResolutions(supported(c.resolutions));
        GameApp app(c.language, c.resolution);
        app.run();
        step(1);
        ASSERT_NE(firstLayer<TestLayer>(), nullptr);
        EXPECT_EQ(firstLayer<TestLayer>()->getIsChooserBuilt(), c.chooser);
        stepSeconds(0.6);
        EXPECT_EQ(firstLayer<SplashLayer>() != nullptr, !c.chooser) << "nothing to choose goes on to the splash";
        // Ends this case's scene while its app still exists, so the next case cannot find an old
        // TestLayer or SplashLayer.
        director().reset();
    }
}

TEST_F(GameAppTest, ChosenResolutionBecomesTheOnlyOneAndLanguageFollowsTheToggle)
{
    quenvale::QVResolutionHelper::sharedResolutionHelper()->setSupportResolutions(supported(2));
    GameApp app(true, true);
    app.run();
    step(1);
    TestLayer* chooser = firstLayer<TestLayer>();
    ASSERT_NE(chooser, nullptr);
    engine::MenuItemToggle* resolution = chooser->getResolutionToggle();
    // Two resolutions plus automatic, which comes last at index 2.
    ASSERT_EQ(resolution->getSubItems().size(), 3u);
    EXPECT_EQ(resolution->getSelectedIndex(), 2u) << "starts on automatic";
    // Index 1 is the second entry of supported(2), the 640x960 one expected below.
    resolution->setSelectedIndex(1);
    chooser->enterSplash(nullptr);
    engine::Array* list = quenvale::QVResolutionHelper::sharedResolutionHelper()->getSupportResolutions();
    ASSERT_EQ(list->count(), 1u);
    EXPECT_EQ(static_cast<quenvale::QVResolution*>(list->objectAtIndex(0))->getResolutionType(),
              quenvale::kQVResolution640x960);

    // switchLanguage reads the index of the toggle it is given, so a separate toggle can drive it
    // without the chooser's own.
    engine::MenuItemToggle* language = engine::MenuItemToggle::createWithItems(
        {engine::MenuItem::create(), engine::MenuItem::create()});
    language->setSelectedIndex(1);
    chooser->switchLanguage(language);
    EXPECT_EQ(quenvale::QVLanguageHelper::getCurrentLanguage(), quenvale::kQVLanguageChinese);
    // Switching back as well shows that the result follows the index and not a language that was
    // already set.
    language->setSelectedIndex(0);
    chooser->switchLanguage(language);
    EXPECT_EQ(quenvale::QVLanguageHelper::getCurrentLanguage(), quenvale::kQVLanguageEnglish);
}
