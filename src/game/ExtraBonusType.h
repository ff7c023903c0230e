// ExtraBonusType: the extra payouts a round can end with instead of its squares' pay.
#pragma once

#include <cstdint>

enum ExtraBonusType : int32_t {
    ExtraBonusNone = 0,
    ExtraBonusDaSanYuan = 1,
    ExtraBonusXiaoSanYuan = 2,
    ExtraBonusDaSiXi = 3,
};
