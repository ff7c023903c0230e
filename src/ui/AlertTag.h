// AlertTag: the node tag of each alert, the same on every screen, so that a screen (or a
// test) finds the alert it opened and never opens a second one of the same kind.
#pragma once

enum AlertTag : int {
    AlertTagStore = 1001,
    AlertTagSettings = 1002,
    AlertTagRate = 1003,
    AlertTagFeature = 1004,
    AlertTagDailyBonus = 1005,
    AlertTagVideo = 1006,
};
