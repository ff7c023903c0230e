// QVAdAlertAnimation: how the promotion alert's panel comes and goes.
#pragma once

#include <cstdint>

namespace quenvale {

enum QVAdAlertAnimation : int32_t {
    QVAdAlertAnimationNone = 0,
    QVAdAlertAnimationFade = 1,
    QVAdAlertAnimationPop = 2,
    QVAdAlertAnimationFromLeft = 3,
    QVAdAlertAnimationFromRight = 4,
    QVAdAlertAnimationFromTop = 5,
    QVAdAlertAnimationFromBottom = 6,
    QVAdAlertAnimationBounce = 7,
};

} // namespace quenvale
