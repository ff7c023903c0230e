#include "engine/platform/Application.h"

#include "engine/base/Assert.h"

namespace engine {

namespace {
Application* current = nullptr;
} // namespace

Application::Application()
{
    // Exactly one application exists at a time; a second one takes over so that the host
    // never keeps a pointer to a dead object.
    ENGINE_ASSERT(current == nullptr);
    current = this;
}

Application::~Application()
{
    if (current == this)
        current = nullptr;
}

Application* Application::getInstance()
{
    return current;
}

bool Application::run()
{
    if (!launched) {
        launched = true;
        launchResult = applicationDidFinishLaunching();
    }
    return launchResult;
}

} // namespace engine
