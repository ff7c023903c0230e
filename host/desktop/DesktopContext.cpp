/*
 * Holds the queue that delays calls to the game, and the helpers that register bridge handlers and
 * read their arguments. Handlers post calls during a frame, and update() runs them in the order
 * they were posted. The typed readers all go through valueAt, so they share one rule for bad
 * arguments.
 */
#include "host/desktop/DesktopContext.h"

#include <utility>

namespace {

template <typename T>
T valueAt(const std::vector<engine::JavaValue>& arguments, size_t index, T fallback)
{
    if (index >= arguments.size())
        return fallback;
    // The stored type must match exactly, with no conversion: an int read through real() gives 0,
    // not its value as a float.
    const T* value = std::get_if<T>(&arguments[index]);
    return value ? *value : fallback;
}

} // namespace

DesktopContext::DesktopContext(std::string folder, DesktopOverlays& shownOverlays, UrlOpener& urlOpener)
    : dataDir(std::move(folder)), overlays(shownOverlays), opener(urlOpener)
{
}

void DesktopContext::post(std::function<void()> call)
{
    pending.push_back(std::move(call));
}

void DesktopContext::tripAway()
{
    // The trip joins the same queue, so it runs after the callbacks posted before it.
    if (awayTrip)
        post(awayTrip);
}

void DesktopContext::update()
{
    std::vector<std::function<void()>> due;
    // Swapping empties pending before the first call runs. A call that posts then appends to the
    // fresh vector, not to the one being looped over, which would invalidate the loop's iterators.
    due.swap(pending);
    for (auto& call : due)
        call();
}

void DesktopContext::registerMethod(quenvale::QVJniMethod id, engine::InProcessJava::Handler handler)
{
    const engine::JavaMethod& method = quenvale::qvJniMethod(id);
    engine::InProcessJava::getInstance()->registerMethod(method.classPath, method.name, method.signature,
        std::move(handler));
}

std::string DesktopContext::text(const std::vector<engine::JavaValue>& arguments, size_t index)
{
    return valueAt<std::string>(arguments, index, std::string());
}

std::vector<std::string> DesktopContext::texts(const std::vector<engine::JavaValue>& arguments, size_t index)
{
    return valueAt<std::vector<std::string>>(arguments, index, {});
}

int DesktopContext::integer(const std::vector<engine::JavaValue>& arguments, size_t index)
{
    return valueAt<int>(arguments, index, 0);
}

float DesktopContext::real(const std::vector<engine::JavaValue>& arguments, size_t index)
{
    return valueAt<float>(arguments, index, 0.f);
}

double DesktopContext::real64(const std::vector<engine::JavaValue>& arguments, size_t index)
{
    return valueAt<double>(arguments, index, 0.0);
}

bool DesktopContext::flag(const std::vector<engine::JavaValue>& arguments, size_t index)
{
    return valueAt<bool>(arguments, index, false);
}
