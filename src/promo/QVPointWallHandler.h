// QVPointWallHandler: turns points earned on an offer wall or through the promotion kit
// into coins, tells the player with a platform alert and announces it.
#pragma once

#include <functional>

#include "platform/QVAdPlatform.h"

namespace engine {
class Array;
}

namespace quenvale {

/// Posted by QVPointWallHandler with the paid units (an engine::Array), and with the points.
extern const char* const kNotificationDidReceivePointUnitsFromWall;
extern const char* const kNotificationDidReceivePointsFromWall;

class QVPointWallHandler {
public:
    /// Pays the points of every QVPointWallUnit in units (the running sum is cut to whole
    /// coins at each step) and posts "kNotificationDidReceivePointUnitsFromWall" with units.
    /// The promoted games among them are recorded as paid in the coins' own save; onDisk
    /// runs once that save is on the disk.
    static void didRecievePoint(engine::Array* units, QVAdPlatform platform, std::function<void()> onDisk = nullptr);
    /// Pays points when at least 1 and posts "kNotificationDidReceivePointsFromWall".
    static void didRecievePoints(int points, QVAdPlatform platform);

private:
    static void showRewardAlert(int coins);
};

} // namespace quenvale
