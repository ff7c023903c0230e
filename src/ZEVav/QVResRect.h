// QVResRect: a rectangle that depends on the design resolution. It is given candidates for several
// resolutions and keeps the one for the design resolution picked at launch.
#pragma once

#include "ZEVav/QVResCandidate.h"
#include "ZEVav/QVResolutionType.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace quenvale {

class QVResRect : public engine::Ref {
public:
    /// Autoreleased, holding nothing yet.
    static QVResRect* create();
    /// Autoreleased, holding the candidate of the current design resolution.
    static QVResRect* create(const engine::Rect& v320x480, const engine::Rect& v320x568,
                        const engine::Rect& v480x800, const engine::Rect& v720x1280,
                        const engine::Rect& v768x1024);
    /// The same, then v768x1280 (pixels of that device) replaces v480x800 divided by 1.6.
    static QVResRect* create(const engine::Rect& v320x480, const engine::Rect& v320x568,
                        const engine::Rect& v480x800, const engine::Rect& v720x1280,
                        const engine::Rect& v768x1024, const engine::Rect& v768x1280);

    /// Kept when fitType is the current design resolution.
    void setRect(const engine::Rect& value, QVFitResolutionType fitType);
    /// In pixels of that device: kept, divided by its content scale, when the device maps
    /// to the current design resolution.
    void setRect(const engine::Rect& value, QVResolutionType deviceType);
    /// The kept rectangle; with none kept, a warning line and the initial (zero) rectangle.
    engine::Rect getRect() const;

private:
    QVResRect() = default;

    rescandidate::Choice<engine::Rect> rect;
};

} // namespace quenvale
