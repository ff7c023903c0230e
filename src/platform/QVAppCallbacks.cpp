/*
 * Keeps one borrowed pointer to the app's callbacks and hands it out, logging the caller's text
 * whenever none is installed.
 */
#include "platform/QVAppCallbacks.h"

#include "engine/base/Log.h"

namespace quenvale {

namespace {
QVAppCallbacks* appCallbacks = nullptr;
}

void QVAppCallbacks::install(QVAppCallbacks* callbacks)
{
    appCallbacks = callbacks;
}

QVAppCallbacks* QVAppCallbacks::installed(const char* caller)
{
    if (!appCallbacks)
        engine::log("%s ignored: the app has installed no callbacks yet", caller);
    return appCallbacks;
}

} // namespace quenvale
