/*
 * Stamps the device clock in whole seconds, codes that number under one key and subtracts stamps.
 */
#include "promo/QVAdDate.h"

#include "engine/base/Clock.h"
#include "formats/QVCoder.h"

namespace quenvale {

namespace {

int64_t deviceSeconds()
{
    return static_cast<int64_t>(engine::now());
}

} // namespace

QVAdDate::QVAdDate() : seconds(deviceSeconds()) {}

QVAdDate* QVAdDate::create()
{
    return engine::autoreleased(new QVAdDate());
}

void QVAdDate::encodeWithCoder(QVCoder* coder) { coder->encodeInt64ForKey(seconds, "seconds"); }

void QVAdDate::initWithCoder(QVCoder* coder) { seconds = coder->decodeInt64ForKey("seconds", deviceSeconds()); }

int64_t QVAdDate::secondsSinceDate(const QVAdDate* other) const
{
    // A date 90 seconds before this one gives 90; a later one gives a negative number.
    return other ? seconds - other->seconds : seconds;
}

} // namespace quenvale
