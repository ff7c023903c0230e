/*
 * Turns a unit scalar into a byte by truncation: 0.5 gives 128.
 */
#include "ui/CommonUtil.h"

uint8_t CommonUtil::UnitScalarToByte(float x)
{
    if (x < 0)
        return 0;
    if (x >= 1)
        return 255;
    return static_cast<uint8_t>(static_cast<int>(x * 65536) >> 8);
}
