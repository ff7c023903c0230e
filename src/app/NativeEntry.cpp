#include "app/NativeEntry.h"

#include <memory>

#include "app/GameApp.h"
#include "engine/app/SurfaceLoop.h"
#include "engine/base/Log.h"
#include "engine/events/NotificationCenter.h"
#include "engine/render/ShaderCache.h"
#include "engine/scene/Director.h"

const char* const kEventComeToForeground = "event_come_to_foreground";

namespace {
std::unique_ptr<GameApp>& application()
{
    static std::unique_ptr<GameApp> app;
    return app;
}
} // namespace

void NativeEntry::rendererInit(int width, int height)
{
    engine::SurfaceLoop::getInstance()->surfaceCreated(width, height);
    if (!application()) {
        application() = std::make_unique<GameApp>();
        if (!application()->run())
            engine::log("The game did not start on a %d x %d surface", width, height);
        return;
    }
    // A new context: the surface loop's renderer has forgotten the old one's objects;
    // programs are linked again on their next use, and the engine hears that it is back.
    // Textures and text pages are uploaded again by the renderer when first drawn.
    engine::ShaderCache::getInstance()->reloadDefaultShaders();
    engine::NotificationCenter::getInstance()->postNotification(kEventComeToForeground);
}

GameApp* NativeEntry::getApplication()
{
    return application().get();
}

void NativeEntry::resetForTesting()
{
    application().reset();
    engine::SurfaceLoop::getInstance()->resetForTesting();
}
