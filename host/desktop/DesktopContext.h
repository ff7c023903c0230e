// DesktopContext: what the parts of the desktop stand-in share: the data folder, the
// overlays, the link opener and the queue of callbacks to the game. The Java side answers
// later, on the main thread; so does the stand-in: a callback posted during a call runs
// at the next update(), never inside the call that caused it.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/jni/JavaMethod.h"
#include "engine/jni/inprocess/InProcessJava.h"
#include "platform/QVJniMethods.h"

class DesktopOverlays;
class UrlOpener;

class DesktopContext {
public:
    DesktopContext(std::string dataDir, DesktopOverlays& overlays, UrlOpener& opener);

    /// The game's data folder (no trailing slash).
    const std::string& getDataDir() const { return dataDir; }
    DesktopOverlays& getOverlays() { return overlays; }
    UrlOpener& getUrlOpener() { return opener; }

    void post(std::function<void()> call);
    /// The app leaves for another (a store page, the browser) and comes back, as a phone
    /// sends it to the background and back; the host sets how (nothing until it does).
    void setAwayTrip(std::function<void()> trip) { awayTrip = std::move(trip); }
    void tripAway();
    /// Runs the calls posted before this update; calls they post wait for the next one.
    void update();
    size_t getPendingCount() const { return pending.size(); }

    /// Registers handler under the exact class, name and signature of the bridge row id.
    static void registerMethod(quenvale::QVJniMethod id, engine::InProcessJava::Handler handler);

    /// Arguments in their bridge form; a missing or mistyped one reads as empty or 0.
    static std::string text(const std::vector<engine::JavaValue>& arguments, size_t index);
    static std::vector<std::string> texts(const std::vector<engine::JavaValue>& arguments, size_t index);
    static int integer(const std::vector<engine::JavaValue>& arguments, size_t index);
    static float real(const std::vector<engine::JavaValue>& arguments, size_t index);
    static double real64(const std::vector<engine::JavaValue>& arguments, size_t index);
    static bool flag(const std::vector<engine::JavaValue>& arguments, size_t index);

private:
    std::string dataDir;
    DesktopOverlays& overlays;
    UrlOpener& opener;
    std::vector<std::function<void()>> pending;
    std::function<void()> awayTrip;
};
