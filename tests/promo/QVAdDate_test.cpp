#include "promo/QVAdDate.h"

#include <gtest/gtest.h>

#include "engine/base/Clock.h"
#include "formats/QVCoder.h"

using quenvale::QVAdDate;

// Past 2^31 s (2038) a stamp must keep its value through the kit's file, or every age
// computed from it turns negative and the list is never refreshed again.
TEST(QVAdDate, AStampAfter2038KeepsItsValueAndItsAgeThroughTheFile)
{
    engine::ClockPin clock{2240000000};
    QVAdDate* stamp = QVAdDate::create();
    EXPECT_EQ(stamp->getSeconds(), 2240000000);

    quenvale::QVCoder* coder = quenvale::QVCoder::create();
    stamp->encodeWithCoder(coder);
    clock.advance(86400);
    QVAdDate* read = QVAdDate::create();
    read->initWithCoder(coder);
    EXPECT_EQ(read->getSeconds(), 2240000000);
    EXPECT_EQ(QVAdDate::create()->secondsSinceDate(read), 86400);
}
