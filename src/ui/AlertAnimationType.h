// AlertAnimationType: how a modal alert comes into view and leaves.
#pragma once

enum AlertAnimationType {
    kAlertAnimationNone = 0,
    kAlertAnimationScale = 1,
    kAlertAnimationFromLeft = 2,
    kAlertAnimationFromTop = 3,
    kAlertAnimationFromRight = 4,
    kAlertAnimationFromBottom = 5,
};
