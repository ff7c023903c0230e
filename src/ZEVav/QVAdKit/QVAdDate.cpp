/*
 * Keeps a moment as whole device-clock seconds, which can be saved through a coder.
 */
#include "ZEVav/QVAdKit/QVAdDate.h"

#include "data/QVCoder.h"
#include "engine/base/Clock.h"

namespace quenvale {

namespace {

int32_t deviceSeconds()
{
    return static_cast<int32_t>(engine::now());
}

} // namespace

QVAdDate::QVAdDate() : seconds(deviceSeconds()) {}

QVAdDate* QVAdDate::create()
{
    return engine::autoreleased(new QVAdDate());
}

void QVAdDate::encodeWithCoder(QVCoder* coder) { coder->encodeIntForKey(seconds, "seconds"); }

// Without a stored value the date becomes the present.
void QVAdDate::initWithCoder(QVCoder* coder) { seconds = coder->decodeIntForKey("seconds", deviceSeconds()); }

// Negative when other is later: 100 against 160 gives -60. A null other gives the raw seconds.
int32_t QVAdDate::secondsSinceDate(const QVAdDate* other) const
{
    return other ? seconds - other->seconds : seconds;
}

} // namespace quenvale
