/*
 * Checks a date that holds seconds since 1970 as a double and works out its calendar fields in the
 * local time zone. Reading a field depends on the zone in force at that moment, and "now" depends
 * on the engine clock, so the tests pin both before they use a date. Calendar setters rebuild the
 * seconds from the local fields and lose the fraction, while arithmetic on seconds keeps it.
 */
#include "formats/QVDate.h"

#include "formats/QVCoder.h"

#include <gtest/gtest.h>

#include "support/ZonePin.h"

#include <cstdlib>
#include <ctime>
#include <string>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Clock.h"

using quenvale::QVDate;

namespace {

class QVDateTest : public ::testing::Test {
protected:
    void TearDown() override { engine::AutoreleasePool::getInstance()->drain(); }
};

// 2024-03-10 is a Sunday; 23:30:15 UTC.
constexpr double kSundayEvening = 1710113415.0;

} // namespace

TEST_F(QVDateTest, CalendarFieldsInTheLocalZone)
{
    struct Case {
        const char* zone;
        // The weekday runs from 1 for Monday to 7 for Sunday.
        int year, month, day, hour, minute, second, weekday;
    };
    // In POSIX zone strings the sign is positive west of Greenwich: "JST-9" is nine hours ahead of
    // UTC, so 23:30 becomes 08:30 on the next day, and "EST5" is five hours behind, giving 18:30.
    const Case cases[] = {
        {"UTC0", 2024, 3, 10, 23, 30, 15, 7},
        {"JST-9", 2024, 3, 11, 8, 30, 15, 1}, // already Monday morning in Tokyo
        {"EST5", 2024, 3, 10, 18, 30, 15, 7},
    };
    for (const Case& c : cases) {
        // Declared ahead of the date and alive to the end of the loop body, so all fields are read
        // in this zone.
        ZonePin zone(c.zone);
        // The extra 0.75 must not round the second up: 15 is expected, not 16.
        QVDate* date = QVDate::createWithSecondsSince1970(kSundayEvening + 0.75);
        SCOPED_TRACE(c.zone);
        EXPECT_EQ(date->getYear(), c.year);
        EXPECT_EQ(date->getMonth(), c.month);
        EXPECT_EQ(date->getDay(), c.day);
        EXPECT_EQ(date->getHour(), c.hour);
        EXPECT_EQ(date->getMinute(), c.minute);
        EXPECT_EQ(date->getSecond(), c.second);
        EXPECT_EQ(date->getWeekday(), c.weekday);
    }
}

TEST_F(QVDateTest, SettersRollOverAndDropTheFraction)
{
    ZonePin zone("UTC0");
    QVDate* date = QVDate::createWithSecondsSince1970(kSundayEvening + 0.75);
    date->setHour(24); // 23:30 -> 00:30 of the next day
    EXPECT_EQ(date->getDay(), 11);
    EXPECT_EQ(date->getHour(), 0);
    EXPECT_EQ(date->getMinute(), 30);
    EXPECT_EQ(date->getWeekday(), 1);
    // 00:30:15 is 3600 seconds after 23:30:15, and the 0.75 is gone.
    EXPECT_DOUBLE_EQ(date->getSecondsSince1970(), kSundayEvening + 3600.0);

    date->setSecondsSince1970(kSundayEvening + 0.5);
    // Setting the second to the value it already has still removes the fraction.
    date->setSecond(15);
    EXPECT_DOUBLE_EQ(date->getSecondsSince1970(), kSundayEvening);

    date->setMonth(13); // December plus one: January of the next year
    EXPECT_EQ(date->getYear(), 2025);
    EXPECT_EQ(date->getMonth(), 1);
    // Each setter normalises at once, so the order counts: from January 10, 2025 the date goes to
    // January 10, then February 10, 2020, and only then is the day set.
    date->setYear(2020);
    date->setMonth(2);
    date->setDay(30); // 2020 is a leap year: February 30 is March 1
    EXPECT_EQ(date->getMonth(), 3);
    EXPECT_EQ(date->getDay(), 1);
}

TEST_F(QVDateTest, SettersAcrossAClockChangeKeepTheLocalTime)
{
    // Europe moved its clocks forward on 2024-03-31: a date moved from that summer-time
    // day back to the winter-time day before must still read 13:00.
    ZonePin zone("CET-1CEST,M3.5.0,M10.5.0/3");
    QVDate* date = QVDate::createWithSecondsSince1970(1711882800.0); // 2024-03-31 13:00 CEST
    // 13:00 in summer time is 11:00 UTC and 13:00 in winter time is 12:00 UTC, so the seconds go
    // back by 82800, 23 hours rather than 24.
    date->setDay(30);
    EXPECT_EQ(date->getHour(), 13);
    EXPECT_DOUBLE_EQ(date->getSecondsSince1970(), 1711800000.0); // 12:00 UTC
}

TEST_F(QVDateTest, NowAndIntervalsFollowThePinnedClock)
{
    engine::ClockPin clock(1000.25);
    EXPECT_DOUBLE_EQ(QVDate::now()->getSecondsSince1970(), 1000.25);
    EXPECT_DOUBLE_EQ(QVDate::createWithSecondsSizeNow(-0.25)->getSecondsSince1970(), 1000.0);
    // Here a null date stands for now: 1000.25 + 10.
    EXPECT_DOUBLE_EQ(QVDate::createWithSinceDate(nullptr, 10)->getSecondsSince1970(), 1010.25);

    QVDate* start = QVDate::createWithSecondsSince1970(400.0);
    QVDate* later = QVDate::createWithSinceDate(start, 86400.5);
    EXPECT_DOUBLE_EQ(later->timeIntervalSinceDate(start), 86400.5);
    // Here a null date stands for the start of 1970, so the answer is the date's own seconds, 400
    // + 86400.5.
    EXPECT_DOUBLE_EQ(later->timeIntervalSinceDate(nullptr), 86800.5);
    later->addSeconds(-0.5);
    EXPECT_DOUBLE_EQ(later->getSecondsSince1970(), 86800.0);
}

TEST_F(QVDateTest, StoredAsItsSecondsWithTheCurrentValueAsFallBack)
{
    QVDate* date = QVDate::createWithSecondsSince1970(1709553600.25);
    quenvale::QVCoder* coder = quenvale::QVCoder::create();
    date->encodeWithCoder(coder);
    QVDate* copy = QVDate::createWithSecondsSince1970(5);
    copy->initWithCoder(coder);
    EXPECT_DOUBLE_EQ(copy->getSecondsSince1970(), 1709553600.25);

    QVDate* untouched = QVDate::createWithSecondsSince1970(5);
    // Neither a coder without the key nor a null coder may change the 5.
    untouched->initWithCoder(quenvale::QVCoder::create());
    untouched->initWithCoder(nullptr);
    EXPECT_DOUBLE_EQ(untouched->getSecondsSince1970(), 5);
}
