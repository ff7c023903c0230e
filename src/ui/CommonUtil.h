// CommonUtil: small numeric helpers of the toolkit.
#pragma once

#include <cstdint>

class CommonUtil {
public:
    /// A 0-to-1 scalar as a byte: 0 below 0, 255 from 1 up, else (x * 65536) >> 8.
    static uint8_t UnitScalarToByte(float x);
};
