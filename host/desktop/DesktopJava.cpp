/*
 * Builds the parts around one shared context, registers their handlers with the in-process Java
 * backend and removes them again on destruction. The context is declared first, so it exists
 * before the parts that refer to it.
 */
#include "host/desktop/DesktopJava.h"

#include "engine/base/Log.h"
#include "engine/jni/inprocess/InProcessJava.h"

DesktopJava::DesktopJava(const std::string& dataDir, DesktopOverlays& overlays, UrlOpener& opener,
    const OnlineParams& params)
    : context(dataDir, overlays, opener), analytics(context, params), adverts(context), store(context),
      system(context)
{
}

DesktopJava::~DesktopJava()
{
    // The handlers point into this object: none may outlive it.
    if (installed)
        engine::InProcessJava::getInstance()->unregisterAll();
}

void DesktopJava::install()
{
    analytics.registerMethods();
    adverts.registerMethods();
    store.registerMethods();
    system.registerMethods();
    // Without this flag, destroying an object that was never installed would clear handlers
    // registered by others.
    installed = true;
    // This check must follow the four registrations; a gap is only logged, and start-up goes on.
    for (const quenvale::QVJniMethodRow& row : quenvale::kQVJniMethods) {
        if (!engine::InProcessJava::getInstance()->hasMethod(row.method.classPath, row.method.name, row.method.signature))
            engine::log("Desktop stand-in has no %s.%s%s", row.method.classPath, row.method.name, row.method.signature);
    }
}
