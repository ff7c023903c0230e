// The promotion alert lives with the kit's code; its tests live with the screens that
// open it, whose fixture it shares.
#include "screens/FeatureAlert.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "ScreenFixture.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"
#include "engine/network/HttpResponse.h"
#include "engine/network/LoopbackHttpServer.h"
#include "engine/platform/BackgroundFileWriter.h"
#include "engine/platform/PropertyList.h"
#include "engine/scene/LabelTTF.h"
#include "engine/scene/MenuItemSprite.h"
#include "promo/QVAdKitRequest.h"

using screentest::ScreenTest;

namespace {

// Feeds the promotion alert hand-made ad units and follows what it does with them: the texts it
// shows, the Java calls an install makes, and the icon it displays and caches. The Java side is
// answered by the fixture, and the kit's folder lies inside the test's own folder, where its files
// can be inspected. Icon answers are mostly built by hand and passed straight to didLoadIcon; one
// test lets a real download from a local server deliver them. Cached icons are written in the
// background, so a test waits for the writer before it looks at the disk.
class FeatureAlertTest : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        kitFolder = (folder / "save" / "QVAdKit").string();
        answerText(quenvale::QVJniMethod::GetQVAdKitFolderPath, kitFolder);
        writeUiText({{"InstallMessage", "Install"}, {"InstallAndPlayMessage", "Install and play"},
                     {"GetPointMessage", "to get"}, {"PlayNow", "Play now"}, {"FreeGet", "Free"}});
        writeStrings({{"QVPointWallSuffix", "coins"}});
        useReward(true);
        scene.reset(engine::Scene::create());
        director().runWithScene(scene.get());
    }
    // Both languages get the same text, so the expected sentences hold whichever of the two the
    // alert picks.
    void writeUiText(const std::map<std::string, std::string>& texts)
    {
        engine::Dictionary* table = engine::Dictionary::create();
        for (const auto& [key, text] : texts) {
            engine::Dictionary* entry = engine::Dictionary::create();
            entry->setObject(engine::String::create(text), "En");
            entry->setObject(engine::String::create(text), "Zh");
            table->setObject(entry, key);
        }
        writeResourcePlist("Text/UIText.plist", table);
    }
    // The helper is a shared object, so one made under the former parameter is dropped and a new
    // one made after the parameter has changed. The order matters: purging first and setting the
    // parameter last would leave a helper that was created under the old value.
    void useReward(bool reward)
    {
        java.onlineParams["QVAdKitShouldReward"] = reward ? "1" : "0";
        quenvale::QVAdKitHelper::purgeSharedAdKitHelper();
        quenvale::QVAdKitHelper::sharedAdKitHelper();
    }
    // An empty appUrl is not set at all, so such a unit has no link rather than an empty one. The
    // app ID is the caller's because clicks and cached icons are told apart by it.
    static quenvale::QVAdUnit* unit(const std::string& appId, float points, const std::string& appUrl = "")
    {
        quenvale::QVAdUnit* made = quenvale::QVAdUnit::create();
        made->setAppID(engine::String::create(appId));
        made->setAppNameEn(engine::String::create("Star Farm"));
        made->setPoints(points);
        if (!appUrl.empty())
            made->setAppUrl(engine::String::create(appUrl));
        return made;
    }
    // The cast gives null for a missing node as well as for one of another type, so both fail a
    // text comparison with a readable value instead of crashing the test.
    static std::string labelText(const engine::Node* node)
    {
        auto* label = dynamic_cast<const engine::LabelTTF*>(node);
        return label ? label->getString() : std::string("<no label>");
    }
    /// The text on the install button's normal image.
    static std::string installText(FeatureAlert* alert)
    {
        auto* item = dynamic_cast<engine::MenuItemSprite*>(alert->getInstallItem());
        // The label is expected to be the first child of the normal image; anything placed before
        // it there would be read in its stead.
        return item ? labelText(item->getNormalImage()->getChildren().front().get()) : std::string();
    }
    /// A small PNG as an icon server would send it.
    std::vector<char> pngBytes(int side = 8) const
    {
        // The picture goes through a file because saveToPng writes to a path. That file sits
        // outside the kit's folder and is overwritten by each call, so it never counts as a cached
        // icon.
        engine::Image* image = screentest::solidImage(side, side);
        const std::string path = (folder / "icon.png").string();
        image->saveToPng(path);
        std::ifstream file(path, std::ios::binary);
        return std::vector<char>(std::istreambuf_iterator<char>(file), {});
    }
    /// An answer to the icon download of owner, as the client hands it over: a successful
    /// one with the picture its processing thread decoded.
    static engine::HttpResponse* iconAnswer(engine::Ref* owner, std::vector<char> body, bool succeeded = true)
    {
        quenvale::QVAdKitRequest* request = quenvale::QVAdKitRequest::create();
        request->setUrl("http://127.0.0.1:9/icon.png");
        // The unit travels with the request as its user object, which lets an answer for an
        // earlier unit be told from one for the unit now shown.
        request->setUserObject(owner);
        engine::HttpResponse* response = engine::HttpResponse::create(request);
        response->setSucceed(succeeded);
        // Decoding has to come before setResponseData, which takes the bytes out of body. A failed
        // answer keeps its bytes but gets no decoded picture.
        if (succeeded)
            response->setProcessedObject(
                FeatureAlert::decodeIcon(body, request->getUrl(), FeatureAlert::iconDecodeLimits()));
        response->setResponseData(std::move(body));
        return response;
    }

    std::string kitFolder;
    engine::RefPtr<engine::Scene> scene;
};

} // namespace

TEST_F(FeatureAlertTest, TextsTellThePointsOnlyWhenInstallsAreRewarded)
{
    struct Case {
        bool reward;
        float points;
        const char* description;
        const char* install;
    };
    // Points are cut to whole coins, not rounded: 49.5 reads as 49. Zero points give the plain
    // texts even when rewards are on, so both the reward flag and a positive amount are needed for
    // the coin wording.
    const Case cases[] = {
        {true, 500, "Install and play Star Farm to get 500 coins!", "Free 500 coins"},
        {true, 49.5f, "Install and play Star Farm to get 49 coins!", "Free 49 coins"},
        {false, 500, "Install Star Farm", "Play now"},
        {true, 0, "Install Star Farm", "Play now"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.description);
        useReward(c.reward);
        FeatureAlert* alert = FeatureAlert::create();
        ASSERT_NE(alert, nullptr);
        // A new alert has a description label without text; reload fills it from the unit.
        EXPECT_EQ(labelText(alert->getDescription()), "");
        alert->reload(unit("com.example.farm", c.points));
        EXPECT_EQ(labelText(alert->getDescription()), c.description);
        EXPECT_EQ(installText(alert), c.install);
    }
}

TEST_F(FeatureAlertTest, InstallIsIgnoredWhileShowingThenRecordsAndOpensTheGame)
{
    struct Case {
        const char* appUrl;
        quenvale::QVJniMethod opened;
    };
    // Of these links only the https and market ones are opened as they are. No link, or one with a
    // javascript, intent or file scheme, leads to the app store by way of the app ID instead.
    for (const Case c : {Case{"https://example.com/farm", quenvale::QVJniMethod::OpenUrl},
                         Case{"market://details?id=com.example.farm", quenvale::QVJniMethod::OpenUrl},
                         Case{"", quenvale::QVJniMethod::OpenAppStore},
                         Case{"javascript:alert(1)", quenvale::QVJniMethod::OpenAppStore},
                         Case{"intent://#Intent;component=com.evil/.Main;end", quenvale::QVJniMethod::OpenAppStore},
                         Case{"file:///sdcard/evil.apk", quenvale::QVJniMethod::OpenAppStore}}) {
        SCOPED_TRACE(c.appUrl);
        // The counts below are per case, so calls from the case before must not remain.
        javaCalls.clear();
        // A promotion alert that goes drops its panel from the texture cache.
        installStandInArt();
        engine::RefPtr<FeatureAlert> alert(FeatureAlert::create());
        ASSERT_NE(alert.get(), nullptr);
        alert->setDisplayAnimation(quenvale::QVAdAlertAnimationFromBottom);
        alert->reload(unit("com.example.farm", 100, c.appUrl));
        alert->showInNode(scene.get());
        EXPECT_EQ(alert->getTag(), 1004);
        // Called with no time passed since showInNode, so the show animation is still running. The
        // second that follows lets it end, and the second install is then accepted.
        alert->installAction(nullptr);
        stepSeconds(1);
        EXPECT_EQ(alert->getParent(), scene.get()) << "install during the show animation does nothing";
        alert->installAction(nullptr);
        stepSeconds(0.5);
        EXPECT_EQ(alert->getParent(), nullptr);
        EXPECT_EQ(javaCount(c.opened), 1u);
        // The sum rules out that the other route was taken as well: one install makes exactly one
        // call.
        EXPECT_EQ(javaCount(quenvale::QVJniMethod::OpenUrl) + javaCount(quenvale::QVJniMethod::OpenAppStore), 1u);
        EXPECT_NE(quenvale::QVAdKitHelper::sharedAdKitHelper()->getClickedUnits()->objectForKey("com.example.farm"),
                  nullptr);
    }
}

TEST_F(FeatureAlertTest, CloseNeverTurnsIntoAnInstall)
{
    engine::RefPtr<FeatureAlert> alert(FeatureAlert::create());
    alert->reload(unit("com.example.farm", 100, "https://example.com/farm"));
    alert->showInNode(scene.get());
    // This gives the show animation time to end. Otherwise the install below could be ignored for
    // that reason, and the test would say nothing about closing.
    stepSeconds(0.6);
    alert->closeAction(nullptr);
    EXPECT_EQ(effects("randombet.wav"), 1u) << "the close button clicks";
    // Comes right after the close with no frame between, as a second finger on the install button
    // might; neither the link nor the click record may result.
    alert->installAction(nullptr);
    stepSeconds(0.5);
    EXPECT_EQ(alert->getParent(), nullptr);
    EXPECT_EQ(javaCount(quenvale::QVJniMethod::OpenUrl), 0u);
    EXPECT_EQ(quenvale::QVAdKitHelper::sharedAdKitHelper()->getClickedUnits()->objectForKey("com.example.farm"), nullptr);
}

TEST_F(FeatureAlertTest, DownloadedIconIsShownCachedAndFoundNextTime)
{
    FeatureAlert* first = FeatureAlert::create();
    first->reload(unit("com.example.farm", 100));
    ASSERT_EQ(first->getIconSprite(), nullptr);
    first->didLoadIcon(nullptr, iconAnswer(first->getUnit(), pngBytes()));
    ASSERT_NE(first->getIconSprite(), nullptr);
    // The 8-pixel picture is scaled to the width of the icon's place, so the check is on the shown
    // width, not on the picture's own.
    EXPECT_FLOAT_EQ(first->getIconSprite()->getContentSize().width * first->getIconSprite()->getScaleX(),
                    first->getIconSize().width);
    const std::string cached = first->getUnit()->getIconFile();
    engine::BackgroundFileWriter::getInstance()->waitForAll(); // the kit writes it off the frame
    EXPECT_TRUE(std::filesystem::exists(cached));

    FeatureAlert* second = FeatureAlert::create();
    // This is a different unit object with the same app ID, so the cached file must be found by
    // what the unit says and not by its identity.
    second->reload(unit("com.example.farm", 100));
    EXPECT_NE(second->getIconSprite(), nullptr) << "read from the kit's folder, no download";
    EXPECT_EQ(second->getLoadingIcon(), nullptr);
}

TEST_F(FeatureAlertTest, AnswersForAnotherUnitFailuresAndGarbageShowNoIconButAStandIn)
{
    FeatureAlert* alert = FeatureAlert::create();
    alert->reload(unit("com.example.first", 100));
    // The alert moves on to another unit in the next line, and this reference keeps the first one
    // alive to serve as the owner of a late answer.
    engine::RefPtr<quenvale::QVAdUnit> older(alert->getUnit());
    alert->reload(unit("com.example.second", 100));
    alert->didLoadIcon(nullptr, iconAnswer(older.get(), pngBytes()));
    EXPECT_EQ(alert->getIconSprite(), nullptr) << "an answer for the earlier unit is dropped";
    EXPECT_EQ(alert->getMissingIcon(), nullptr) << "nothing in the icon's place while it may still come";
    alert->didLoadIcon(nullptr, iconAnswer(alert->getUnit(), pngBytes(), false));
    EXPECT_EQ(alert->getIconSprite(), nullptr);
    ASSERT_NE(alert->getMissingIcon(), nullptr) << "a failed download leaves a stand-in, not an empty place";
    EXPECT_EQ(alert->getMissingIcon()->getPosition(), alert->getIconPosition());
    // This answer counts as successful and belongs to the current unit, but its four bytes are no
    // picture, so decoding yields nothing to show.
    alert->didLoadIcon(nullptr, iconAnswer(alert->getUnit(), {'n', 'o', 'p', 'e'}));
    EXPECT_EQ(alert->getIconSprite(), nullptr);
    // The main thread decodes nothing itself: a picture the processing thread did not
    // decode (no processor ran) is not shown.
    engine::HttpResponse* undecoded = iconAnswer(alert->getUnit(), pngBytes());
    undecoded->setProcessedObject(nullptr);
    alert->didLoadIcon(nullptr, undecoded);
    EXPECT_EQ(alert->getIconSprite(), nullptr);
    EXPECT_NE(alert->getMissingIcon(), nullptr);
    engine::BackgroundFileWriter::getInstance()->waitForAll();
    EXPECT_FALSE(std::filesystem::exists(alert->getUnit()->getIconFile())) << "garbage is not cached";
}

TEST_F(FeatureAlertTest, IconCacheStaysInsideTheKitFolderWhateverTheAppId)
{
    FeatureAlert* alert = FeatureAlert::create();
    // Taken literally from save/QVAdKit, this ID climbs two levels and would end up in an escape
    // folder beside save. The checks look there and one level lower.
    alert->reload(unit("../../escape/evil", 100));
    alert->didLoadIcon(nullptr, iconAnswer(alert->getUnit(), pngBytes()));
    engine::BackgroundFileWriter::getInstance()->waitForAll();
    EXPECT_FALSE(std::filesystem::exists(folder / "escape"));
    EXPECT_FALSE(std::filesystem::exists(folder / "save" / "escape"));
    size_t files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(kitFolder)) {
        files += entry.is_regular_file();
        // Directories are checked too, so the ID may not create subfolders within the kit's folder
        // either.
        EXPECT_EQ(entry.path().parent_path(), std::filesystem::path(kitFolder));
    }
    // One file shows that the icon was still cached, under a name that stays in the folder, and
    // not merely dropped.
    EXPECT_EQ(files, 1u);
}

TEST_F(FeatureAlertTest, AnIconOverFiveHundredAndTwelvePixelsASideIsRefusedBeforeDecoding)
{
    struct Case {
        int side;
        bool shown;
    };
    // 512 is the last side accepted and 513 the first refused, so the pair pins the limit exactly.
    for (const Case c : {Case{512, true}, Case{513, false}}) {
        SCOPED_TRACE(c.side);
        // Has to exist before iconAnswer is called, since the decoding, and with it the refusal,
        // happens there. A fresh capture per case keeps the counts apart.
        engine::LogCapture capture;
        FeatureAlert* alert = FeatureAlert::create();
        // The side is part of the app ID so that the second case cannot find the first one's
        // cached icon.
        alert->reload(unit("com.example.big" + std::to_string(c.side), 100));
        alert->didLoadIcon(nullptr, iconAnswer(alert->getUnit(), pngBytes(c.side)));
        EXPECT_EQ(alert->getIconSprite() != nullptr, c.shown);
        engine::BackgroundFileWriter::getInstance()->waitForAll();
        EXPECT_EQ(std::filesystem::exists(alert->getUnit()->getIconFile()), c.shown);
        EXPECT_EQ(capture.countContaining("is too large (" + std::to_string(c.side) + "x"), c.shown ? 0u : 1u);
    }
}

TEST_F(FeatureAlertTest, WithoutAKitFolderTheIconIsShownButNotCached)
{
    // Replaces the folder that SetUp answered with.
    answerText(quenvale::QVJniMethod::GetQVAdKitFolderPath, "");
    FeatureAlert* alert = FeatureAlert::create();
    alert->reload(unit("com.example.nofolder", 100));
    alert->didLoadIcon(nullptr, iconAnswer(alert->getUnit(), pngBytes()));
    EXPECT_NE(alert->getIconSprite(), nullptr);
    EXPECT_EQ(alert->getUnit()->getIconFile(), "");
    // An empty folder joined to a file name by a slash would point at the root directory, so that
    // is where a stray file is looked for.
    EXPECT_FALSE(std::filesystem::exists("/com.example.nofolder_1.png"));
    EXPECT_FALSE(std::filesystem::exists("/com.example.nofolder_0.png"));
}

// The icon travels the real way: downloaded, decoded on the client's processing thread,
// shown and cached on the main thread.
TEST_F(FeatureAlertTest, AnIconFromTheServerArrivesDecodedAndIsCached)
{
    // The route's handler refers to these bytes, so they are declared before the server and
    // outlive it.
    const std::vector<char> png = pngBytes();
    LoopbackHttpServer server;
    server.routes().Get("/icon.png", [&png](const httplib::Request&, httplib::Response& res) {
        res.set_content(std::string(png.begin(), png.end()), "image/png");
    });
    server.start();
    quenvale::QVAdUnit* served = unit("com.example.served", 100);
    served->setIconUrl(engine::String::create(server.url("/icon.png")));
    engine::RefPtr<FeatureAlert> alert(FeatureAlert::create());
    alert->reload(served);
    // Frames are stepped because the answer is handled on the main thread, and the short sleep
    // gives the download and decoding threads real time. The loop ends with the icon or after 2000
    // frames, at least two real seconds, so a lost answer fails the test instead of hanging it.
    for (int frame = 0; frame < 2000 && !alert->getIconSprite(); ++frame) {
        stepSeconds(1 / 60.f);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_NE(alert->getIconSprite(), nullptr);
    engine::BackgroundFileWriter::getInstance()->waitForAll();
    EXPECT_TRUE(std::filesystem::exists(alert->getUnit()->getIconFile()));
}
