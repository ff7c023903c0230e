// QVResSize: a size that depends on the design resolution. It is given candidates for several
// resolutions and keeps the one for the design resolution picked at launch.
#pragma once

#include "ZEVav/QVResCandidate.h"
#include "ZEVav/QVResolutionType.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace quenvale {

class QVResSize : public engine::Ref {
public:
    /// Autoreleased, holding nothing yet.
    static QVResSize* create();
    /// Autoreleased, holding the candidate of the current design resolution.
    static QVResSize* create(const engine::Size& v320x480, const engine::Size& v320x568,
                        const engine::Size& v480x800, const engine::Size& v720x1280,
                        const engine::Size& v768x1024);
    /// The same, then v768x1280 (pixels of that device) replaces v480x800 divided by 1.6.
    static QVResSize* create(const engine::Size& v320x480, const engine::Size& v320x568,
                        const engine::Size& v480x800, const engine::Size& v720x1280,
                        const engine::Size& v768x1024, const engine::Size& v768x1280);

    /// Kept when fitType is the current design resolution.
    void setSize(const engine::Size& value, QVFitResolutionType fitType);
    /// In pixels of that device: kept, divided by its content scale, when the device maps
    /// to the current design resolution.
    void setSize(const engine::Size& value, QVResolutionType deviceType);
    /// The kept size; with none kept, a warning line and the initial (zero) size.
    engine::Size getSize() const;

private:
    QVResSize() = default;

    rescandidate::Choice<engine::Size> size;
};

} // namespace quenvale
