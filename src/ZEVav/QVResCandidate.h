// How a resolution-dependent value decides which of its candidates to keep: the one given
// for the current design resolution, or one given in pixels of a device resolution that
// maps to it (divided by that device's content scale). Shared by the QVRes* classes.
#pragma once

#include "ZEVav/QVResolutionType.h"

namespace quenvale {
namespace rescandidate {

/// Of the five design-resolution candidates (320x480, 320x568, 480x800, 720x1280,
/// 768x1024), the index that belongs to the current design resolution.
int fiveValueIndex();
/// True when a candidate given for this design resolution belongs to the current one.
bool matches(QVFitResolutionType fitType);
/// True when a candidate in pixels of this device belongs to the current design
/// resolution; scale is then the device's content scale (never zero in the table).
bool matches(QVResolutionType deviceType, float& scale);

} // namespace rescandidate
} // namespace quenvale
