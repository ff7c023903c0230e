#include "formats/QVDate.h"

#include <cmath>

#include "engine/base/Clock.h"
#include "formats/QVCoder.h"

namespace quenvale {

QVDate* QVDate::create()
{
    return createWithSecondsSince1970(engine::now());
}

QVDate* QVDate::now()
{
    return create();
}

QVDate* QVDate::createWithSecondsSince1970(double seconds)
{
    return engine::autoreleased(new QVDate(seconds));
}

QVDate* QVDate::createWithSinceDate(const QVDate* date, double interval)
{
    double start = date ? date->seconds : engine::now();
    return createWithSecondsSince1970(start + interval);
}

QVDate* QVDate::createWithSecondsSizeNow(double interval)
{
    return createWithSinceDate(nullptr, interval);
}

void QVDate::setSecondsSince1970(double value)
{
    seconds = value;
    calendarCache.reset();
}

void QVDate::addSeconds(double interval)
{
    setSecondsSince1970(seconds + interval);
}

double QVDate::timeIntervalSinceDate(const QVDate* other) const
{
    return other ? seconds - other->seconds : seconds;
}

const std::tm& QVDate::calendar() const
{
    if (!calendarCache) {
        calendarCache = std::make_unique<std::tm>();
        // A time no calendar holds (infinite, or beyond any year) reads as 1970.
        std::time_t whole = std::fabs(seconds) < 1e15 ? static_cast<std::time_t>(seconds) : 0;
        localtime_r(&whole, calendarCache.get());
    }
    return *calendarCache;
}

int QVDate::getYear() const { return calendar().tm_year + 1900; }
int QVDate::getMonth() const { return calendar().tm_mon + 1; }
int QVDate::getDay() const { return calendar().tm_mday; }
int QVDate::getHour() const { return calendar().tm_hour; }
int QVDate::getMinute() const { return calendar().tm_min; }
int QVDate::getSecond() const { return calendar().tm_sec; }

int QVDate::getWeekday() const
{
    int weekday = calendar().tm_wday; // 0 is Sunday
    return weekday == 0 ? 7 : weekday;
}

void QVDate::setYear(int year) { setCalendarField(&std::tm::tm_year, year - 1900); }
void QVDate::setMonth(int month) { setCalendarField(&std::tm::tm_mon, month - 1); }
void QVDate::setDay(int day) { setCalendarField(&std::tm::tm_mday, day); }
void QVDate::setHour(int hour) { setCalendarField(&std::tm::tm_hour, hour); }
void QVDate::setMinute(int minute) { setCalendarField(&std::tm::tm_min, minute); }
void QVDate::setSecond(int second) { setCalendarField(&std::tm::tm_sec, second); }

void QVDate::encodeWithCoder(QVCoder* coder)
{
    if (coder)
        coder->encodeDoubleForKey(seconds, "seconds");
}

void QVDate::initWithCoder(QVCoder* coder)
{
    if (coder)
        setSecondsSince1970(coder->decodeDoubleForKey("seconds", seconds));
}

void QVDate::setCalendarField(int std::tm::*field, int value)
{
    std::tm fields = calendar();
    fields.*field = value;
    // Let mktime decide daylight saving for the new fields: keeping the old date's flag
    // would put a date moved across a clock change one hour off.
    fields.tm_isdst = -1;
    std::time_t converted = std::mktime(&fields);
    if (converted == static_cast<std::time_t>(-1))
        return; // the seconds keep their previous value
    setSecondsSince1970(static_cast<double>(converted));
}

} // namespace quenvale
