// QVDate: a point in time as seconds since 1970 (UTC, with fractions), with calendar
// accessors in the device's local time zone.
#pragma once

#include <ctime>
#include <memory>

#include "formats/QVCoding.h"

namespace quenvale {

class QVDate : public QVCoding {
public:
    /// Autoreleased; the current time (engine::now(), whole seconds plus microseconds).
    static QVDate* create();
    static QVDate* now();
    /// Autoreleased; seconds since 1970.
    static QVDate* createWithSecondsSince1970(double seconds);
    /// Autoreleased; date (now when null) plus interval seconds.
    static QVDate* createWithSinceDate(const QVDate* date, double interval);
    /// Autoreleased; now plus interval seconds.
    static QVDate* createWithSecondsSizeNow(double interval);

    double getSecondsSince1970() const { return seconds; }
    void setSecondsSince1970(double value);
    void addSeconds(double interval);
    /// This date's seconds minus other's; this date's seconds when other is null.
    double timeIntervalSinceDate(const QVDate* other) const;

    /// Local calendar fields: four-digit year, month 1..12, day 1..31, weekday 1 (Monday)
    /// to 7 (Sunday).
    int getYear() const;
    int getMonth() const;
    int getDay() const;
    int getHour() const;
    int getMinute() const;
    int getSecond() const;
    int getWeekday() const;

    /// Replace one local calendar field; out-of-range values roll over (hour 24 is the
    /// next day's 00). The fractional seconds are dropped.
    void setYear(int year);
    void setMonth(int month);
    void setDay(int day);
    void setHour(int hour);
    void setMinute(int minute);
    void setSecond(int second);

    /// Persisted as "seconds"; a stored date without it keeps its current seconds.
    void encodeWithCoder(QVCoder* coder) override;
    void initWithCoder(QVCoder* coder) override;

private:
    explicit QVDate(double initial) : seconds(initial) {}

    const std::tm& calendar() const;
    void setCalendarField(int std::tm::*field, int value);

    double seconds;
    // Filled on first use from the whole seconds; dropped whenever the seconds change.
    mutable std::unique_ptr<std::tm> calendarCache;
};

} // namespace quenvale
