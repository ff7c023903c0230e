// DesktopJava: the app's Java side played on the desktop. It registers a C++ function
// under every class, method name and signature the game calls (engine/jni's in-process
// backend) and answers through the native callbacks the Java side would call.
//
//     DesktopJava java(dataDir, overlays, opener, params);
//     java.install();
//     ... every frame: java.update();
#pragma once

#include <string>

#include "host/desktop/DesktopAdverts.h"
#include "host/desktop/DesktopAnalytics.h"
#include "host/desktop/DesktopContext.h"
#include "host/desktop/DesktopSystem.h"
#include "host/desktop/SandboxStore.h"

class OnlineParams;

class DesktopJava {
public:
    DesktopJava(const std::string& dataDir, DesktopOverlays& overlays, UrlOpener& opener,
        const OnlineParams& params);
    ~DesktopJava();
    DesktopJava(const DesktopJava&) = delete;
    DesktopJava& operator=(const DesktopJava&) = delete;

    /// Registers every method; the bridge's calls reach this object from then on.
    void install();
    /// Delivers the callbacks to the game that became due; once per frame.
    void update() { context.update(); }

    DesktopContext& getContext() { return context; }
    DesktopAdverts& getAdverts() { return adverts; }
    SandboxStore& getStore() { return store; }
    DesktopAnalytics& getAnalytics() { return analytics; }
    DesktopSystem& getSystem() { return system; }

private:
    DesktopContext context;
    DesktopAnalytics analytics;
    DesktopAdverts adverts;
    SandboxStore store;
    DesktopSystem system;
    bool installed = false;
};
