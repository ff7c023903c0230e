/*
 * Pins down how a unit is built from a downloaded list entry, a stored record or another unit, and
 * what it derives from those values: price, points, icon file and whether its link may be opened.
 * The three ways differ in what they accept, carry over and fall back to, so a change to one
 * create or init path should be checked against the others. Values in a list entry arrive as text,
 * while a record goes through a QVCoder.
 */
#include "promo/QVAdUnit.h"

#include "AdKitTestSupport.h"
#include "formats/QVCoder.h"
#include "formats/QVNumber.h"

using namespace quenvale;

class QVAdUnitTest : public AdKitTest {};

TEST_F(QVAdUnitTest, AListEntryPaysFiftyPointsPerUnitOfItsPriceUpToTen)
{
    struct Case {
        const char* price;
        float expectedPrice;
        float expectedPoints;
    };
    // The cap comes before the points: 12.5 is cut to 10, and 10 * 50 = 500, not 625. Negative
    // prices become 0, even -3e38, which a float can still hold. A null price leaves the key out
    // of the entry.
    const Case cases[] = {{"12.5", 10, 500}, {"0.99", 0.99f, 49.5f}, {"10", 10, 500}, {nullptr, 0, 0},
        {"-1", 0, 0}, {"-3e38", 0, 0}};
    for (const Case& c : cases) {
        engine::Dictionary* entry = listEntry({{"AppID", "com.a"}});
        if (c.price)
            entry->setObject(engine::String::create(c.price), "Price");
        QVAdUnit* unit = QVAdUnit::create(entry);
        EXPECT_FLOAT_EQ(unit->getPrice(), c.expectedPrice) << (c.price ? c.price : "none");
        EXPECT_FLOAT_EQ(unit->getPoints(), c.expectedPoints) << (c.price ? c.price : "none");
    }
}

// Such a price would reach the alert's whole-number points as something no int holds.
TEST_F(QVAdUnitTest, AnEntryWhosePriceIsNoFiniteNumberIsRefused)
{
    // A float ends near 3.4e38, so 1e39 and -1e39 become infinite when read and are refused like
    // "inf", not cut to 10 or raised to 0.
    for (const char* price : {"nan", "NaN", "inf", "-inf", "1e39", "-1e39", "infinity"}) {
        SCOPED_TRACE(price);
        engine::LogCapture capture;
        EXPECT_EQ(QVAdUnit::create(listEntry({{"AppID", "com.a"}, {"Price", price}})), nullptr);
        EXPECT_EQ(capture.countContaining("QVAdUnit: com.a has no usable price"), 1u);
    }
}

TEST_F(QVAdUnitTest, OnlyTextValuesOfAnEntryCount)
{
    engine::Dictionary* entry = listEntry({{"AppID", "com.a"}, {"Name", "Apple Rush"}, {"AppType", "2"},
        {"IsNew", "1"}, {"IsOnlyChinese", "2"}, {"AppUrl", "market://a"}});
    // The right values in the wrong type: a QVNumber is not converted but read as if the key were
    // missing, so version and points come out as 0. The same entry with the text "3" gives 3
    // further down.
    entry->setObject(QVNumber::create(3), "IconVersion");
    entry->setObject(QVNumber::create(5.0f), "Price");
    QVAdUnit* unit = QVAdUnit::create(entry);
    EXPECT_EQ(unit->getIconVersion(), 0);
    EXPECT_EQ(unit->getPoints(), 0.f);
    EXPECT_EQ(unit->getAppType(), 2);
    EXPECT_TRUE(unit->getIsNew());
    // A flag is set by "1", not by any number other than zero: "2" leaves it false.
    EXPECT_FALSE(unit->getIsOnlyChinese());
    EXPECT_EQ(unit->getAppNameEn()->getString(), "Apple Rush");
    EXPECT_EQ(unit->getAdType(), QVAdTypeFeatured);

    entry->setObject(engine::String::create("3"), "IconVersion");
    EXPECT_EQ(QVAdUnit::create(entry)->getIconVersion(), 3);
    EXPECT_EQ(QVAdUnit::tryToGetIntValue(nullptr, "IconVersion"), 0);
    EXPECT_EQ(QVAdUnit::tryToGetStringValue(entry, "Missing"), nullptr);
}

TEST_F(QVAdUnitTest, ARecordComesBackAsItWasStored)
{
    QVAdUnit* unit = QVAdUnit::create(listEntry({{"AppID", "com.a"}, {"Name", "A"}, {"IconVersion", "4"},
        {"Price", "2"}, {"AppType", "2"}, {"IsNew", "1"}, {"IsOnlyChinese", "1"}, {"PublisherID", "pub"}}));
    // Differs from the featured type a list entry starts with, so the check on the copy cannot
    // pass on a default.
    unit->setAdType(QVAdTypePointWall);
    QVCoder* coder = QVCoder::create();
    unit->encodeWithCoder(coder);
    QVAdUnit* copy = QVAdUnit::create();
    copy->initWithCoder(coder);
    EXPECT_EQ(copy->getAppID()->getString(), "com.a");
    EXPECT_EQ(copy->getIconVersion(), 4);
    EXPECT_FLOAT_EQ(copy->getPoints(), 100);
    EXPECT_EQ(copy->getAdType(), QVAdTypePointWall);
    EXPECT_EQ(copy->getPublisherID()->getString(), "pub");
    EXPECT_TRUE(copy->getIsNew());
    EXPECT_TRUE(copy->getIsOnlyChinese());
    EXPECT_EQ(copy->getAppUrl(), nullptr);

    QVAdUnit* old = QVAdUnit::create();
    old->initWithCoder(QVCoder::create(engine::Dictionary::create()));
    // A record without a version counts as version 1, whereas a list entry without a readable one
    // gives 0.
    EXPECT_EQ(old->getIconVersion(), 1);
}

TEST_F(QVAdUnitTest, ACopyLeavesTheDescriptionsOut)
{
    QVAdUnit* unit = unitFor("com.a", "3");
    unit->setAppDescriptionEn(engine::String::create("Fun"));
    QVAdUnit* copy = QVAdUnit::create(unit);
    // Compares pointers: the copy shares the same string object instead of holding an equal one.
    EXPECT_EQ(copy->getAppID(), unit->getAppID());
    EXPECT_FLOAT_EQ(copy->getPoints(), 150);
    EXPECT_EQ(copy->getAppDescriptionEn(), nullptr);
    // The cast selects the overload that copies a unit; a bare nullptr would fit the dictionary
    // one as well.
    EXPECT_EQ(QVAdUnit::create(static_cast<const QVAdUnit*>(nullptr)), nullptr);
}

TEST_F(QVAdUnitTest, TheIconIsCachedInsideTheKitFolderWhateverTheAppId)
{
    const std::string folder = directory.path + "/adkit/";
    struct Case {
        const char* appId;
        std::string expected;
    };
    // Slashes and backslashes become underscores while dots stay, so "../../userdata" turns into
    // the single file name ".._.._userdata_7.png" within the folder. An id that is just "." or
    // ".." gets no file at all. The version is part of the name, so a new icon version gets a file
    // of its own.
    const Case cases[] = {
        {"com.quenvale.Slots", folder + "com.quenvale.Slots_7.png"},
        {"../../userdata", folder + ".._.._userdata_7.png"},
        {"/etc/passwd", folder + "_etc_passwd_7.png"},
        {"a\\b", folder + "a_b_7.png"},
        {"..", ""},
        {".", ""},
    };
    for (const Case& c : cases) {
        QVAdUnit* unit = unitFor(c.appId);
        unit->setIconVersion(7);
        EXPECT_EQ(unit->getIconFile(), c.expected) << c.appId;
    }

    // Without a folder from the platform the icon is not cached, rather than put at "/".
    for (engine::JavaValue none : {engine::JavaValue(std::string()), engine::JavaValue()}) {
        java.answer(QVJniMethod::GetQVAdKitFolderPath, none);
        EXPECT_EQ(unitFor("com.quenvale.Slots")->getIconFile(), "");
    }
}

TEST(QVAdUnitAppUrl, OnlyWebAndStoreLinksMayBeOpened)
{
    struct Case {
        const char* url;
        bool openable;
    };
    // The scheme is compared without regard to case and must start the text, so a leading space is
    // enough to refuse a link. "https" without "://" and "://" without a scheme are refused too.
    const Case cases[] = {
        {"https://play.google.com/store/apps/details?id=com.a", true},
        {"http://example.com/a", true},
        {"HTTPS://EXAMPLE.COM", true},
        {"market://details?id=com.a", true},
        {"file:///sdcard/Download/evil.apk", false},
        {"intent://#Intent;component=com.evil/.Main;end", false},
        {"javascript:alert(1)", false},
        {"content://com.android.contacts/contacts", false},
        {" https://example.com", false},
        {"https", false},
        {"://example.com", false},
        {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(QVAdUnit::isOpenableAppUrl(c.url), c.openable) << c.url;
}

TEST_F(QVAdUnitTest, InstalledIsAskedByAppId)
{
    java.setInstalled({"com.b"});
    EXPECT_FALSE(unitFor("com.a")->isInstalled());
    EXPECT_TRUE(unitFor("com.b")->isInstalled());
}
