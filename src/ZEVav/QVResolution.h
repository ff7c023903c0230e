// QVResolution: one device resolution boxed as an engine object, so that a list of
// supported resolutions can live in an engine array.
#pragma once

#include "ZEVav/QVResolutionType.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine {
class String;
}

namespace quenvale {

class QVResolution : public engine::Ref {
public:
    /// Autoreleased.
    static QVResolution* create(QVResolutionType type);

    QVResolutionType getResolutionType() const { return resolutionType; }
    void setResolutionType(QVResolutionType type) { resolutionType = type; }
    engine::Size getResolutionSize() const { return getSizeFromType(resolutionType); }

    /// The type's size, oriented like the device (swapped when the frame is landscape);
    /// a value outside the enumeration measures 480 x 800.
    static engine::Size getSizeFromType(QVResolutionType type);
    /// Autoreleased: the asset folder of the type, always in portrait form ("640x960");
    /// "480x800" for a value outside the enumeration.
    static engine::String* getDefaultSearchPath(QVResolutionType type);

private:
    explicit QVResolution(QVResolutionType type) : resolutionType(type) {}

    QVResolutionType resolutionType;
};

} // namespace quenvale
