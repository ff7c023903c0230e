// QVResPoint: a point that depends on the design resolution. It is given candidates for several
// resolutions and keeps the one for the design resolution picked at launch.
#pragma once

#include "ZEVav/QVResCandidate.h"
#include "ZEVav/QVResolutionType.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace quenvale {

class QVResPoint : public engine::Ref {
public:
    /// Autoreleased, holding nothing yet.
    static QVResPoint* create();
    /// Autoreleased, holding the candidate of the current design resolution.
    static QVResPoint* create(const engine::Point& v320x480, const engine::Point& v320x568,
                        const engine::Point& v480x800, const engine::Point& v720x1280,
                        const engine::Point& v768x1024);
    /// The same, then v768x1280 (pixels of that device) replaces v480x800 divided by 1.6.
    static QVResPoint* create(const engine::Point& v320x480, const engine::Point& v320x568,
                        const engine::Point& v480x800, const engine::Point& v720x1280,
                        const engine::Point& v768x1024, const engine::Point& v768x1280);

    /// Kept when fitType is the current design resolution.
    void setPoint(const engine::Point& value, QVFitResolutionType fitType);
    /// In pixels of that device: kept, divided by its content scale, when the device maps
    /// to the current design resolution.
    void setPoint(const engine::Point& value, QVResolutionType deviceType);
    /// The kept point; with none kept, a warning line and the initial (zero) point.
    engine::Point getPoint() const;

private:
    QVResPoint() = default;

    rescandidate::Choice<engine::Point> point;
};

} // namespace quenvale
