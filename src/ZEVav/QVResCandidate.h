// How a resolution-dependent value decides which of its candidates to keep: the one given
// for the current design resolution, or one given in pixels of a device resolution that
// maps to it (divided by that device's content scale). Shared by the QVRes* classes.
#pragma once

#include <utility>

#include "ZEVav/QVResolutionType.h"
#include "engine/base/Log.h"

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

/// The candidate a value keeps, and whether any belonged to the current resolution.
template <typename T>
class Choice {
public:
    Choice() = default;
    explicit Choice(T initial) : value(std::move(initial)) {}

    void keep(T candidate)
    {
        value = std::move(candidate);
        found = true;
    }
    /// Of the five design-resolution candidates, the current one's (as make(candidate)).
    void keepCurrent(const T (&candidates)[5]) { keep(candidates[fiveValueIndex()]); }
    template <typename Candidate, typename Make>
    void keepCurrent(const Candidate (&candidates)[5], Make make)
    {
        keep(make(candidates[fiveValueIndex()]));
    }
    /// A candidate for that design resolution, kept (as make(candidate)) when it is current.
    void offer(T candidate, QVFitResolutionType fitType)
    {
        if (matches(fitType))
            keep(std::move(candidate));
    }
    template <typename Candidate, typename Make>
    void offer(const Candidate& candidate, QVFitResolutionType fitType, Make make)
    {
        if (matches(fitType))
            keep(make(candidate));
    }
    /// A candidate in pixels of that device, kept as divide(candidate, content scale).
    template <typename Candidate, typename Divide>
    void offer(const Candidate& candidate, QVResolutionType deviceType, Divide divide)
    {
        float scale = 1;
        if (matches(deviceType, scale))
            keep(divide(candidate, scale));
    }
    /// The kept value; with none found, the line "WARNING: <owner> can't find <kind> for
    /// this resolution!" and the initial value.
    const T& get(const char* owner, const char* kind) const
    {
        if (!found)
            engine::log("WARNING: %s can't find %s for this resolution!", owner, kind);
        return value;
    }

private:
    T value{};
    bool found = false;
};

} // namespace rescandidate
} // namespace quenvale
