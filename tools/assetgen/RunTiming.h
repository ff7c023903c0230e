// When the play screen's light steps and how long its big/small roll lasts, frame by frame at
// 60 frames per second, so the ticking sounds can be cut to the same beat. The play screen
// adds each frame's time to the time since the last step and steps once it exceeds the step
// interval; the interval shrinks over the first eight steps and grows over the last eight.
#pragma once

#include <vector>

namespace assetgen {

constexpr int kFramesPerSecond = 60;

/// The frames, counted from the press of play (the first update is frame 1), on which a main
/// run from ring position `start` onto the drawn square `winIndex` (both 0..23) steps.
std::vector<int> mainRunStepFrames(int start, int winIndex);

/// The longest time between two steps of any main run, in seconds (its last step's).
double longestMainRunStep();

/// The frames of a big/small roll: it ends on the first frame its three seconds run out.
int rollFrames();

} // namespace assetgen
