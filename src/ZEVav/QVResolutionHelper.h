// QVResolutionHelper: picks, at launch, the device resolution whose art the game uses,
// by comparing the GL view's frame with the supported resolutions. The pick gives the
// design resolution (the points every layout is written in), the content scale (pixels of
// art per point) and the asset folder to search.
#pragma once

#include "ZEVav/QVResolutionType.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"

namespace engine {
class Array;
class Dictionary;
class String;
}

namespace quenvale {

class QVResolution;

class QVResolutionHelper : public engine::Ref {
public:
    /// The singleton, created and fitted to the frame on first call (which must come after
    /// the engine knows the frame size). It supports 480 x 800 until told otherwise.
    static QVResolutionHelper* sharedResolutionHelper();
    /// Drops the instance; the next one fits the resolution of the window then.
    static void purgeSharedResolutionHelper();
    ~QVResolutionHelper() override;

    /// Picks a supported resolution for the frame: an exact size match first, else the
    /// nearest width-to-height ratio (ties: the widest). Nothing changes when none is supported.
    void fitResolution();
    /// Applies one device resolution; 320 x 568 and unknown values change nothing.
    void fitResolution(QVResolutionType type);

    /// The list itself, in order of preference for ties.
    engine::Array* getSupportResolutions() const { return supportResolutions.get(); }
    /// Replaces the list and fits again at once; null is ignored.
    void setSupportResolutions(engine::Array* resolutions);
    bool isSupportResolutionType(QVResolutionType type) const;
    bool isSupportResolution(const QVResolution* resolution) const;

    QVFitResolutionType getFitResolutionType() const { return fitResolutionType; }
    QVResolutionType getResolutionType() const { return resolutionType; }
    float getFitContentScale() const { return fitContentScale; }
    /// The design resolution in points, oriented like the device.
    engine::Size getDesignResolution() const;

    /// Registers the asset folder of a device type (replacing an earlier one); null is ignored.
    void setSearchPath(engine::String* path, QVResolutionType type);
    /// The folder registered for the current device type, else its default folder.
    engine::String* getSearchPatch() const;

    /// True when the GL view's frame is wider than tall.
    static bool isLandscapeOrientation();
    /// The design type a device type maps to (unknown values and 320 x 568: 320 x 480).
    static QVFitResolutionType getFitResolutionType(QVResolutionType type);
    /// Pixels of a device type's art per design point (1.0 for unknown values).
    static float getFitContentScale(QVResolutionType type);

private:
    QVResolutionHelper();

    bool fitExactFrameSize(const engine::Size& frame);
    void fitNearestRatio(const engine::Size& frame);

    QVFitResolutionType fitResolutionType = kQVFitResolution320x480;
    QVResolutionType resolutionType = kQVResolution320x480;
    float fitContentScale = 1.0f;
    engine::RefPtr<engine::Array> supportResolutions;
    engine::RefPtr<engine::Dictionary> searchPaths;
};

} // namespace quenvale
