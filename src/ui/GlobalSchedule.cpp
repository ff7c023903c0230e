/*
 * Keeps one repeating callback registered with the director's scheduler and holds its target in a
 * function-local static reference. The constructor schedules the object and the destructor
 * unschedules it, so starting and stopping mostly come down to replacing or clearing that
 * reference. Pausing or resuming with no timer held only writes a log line.
 */
#include "ui/GlobalSchedule.h"

#include "engine/base/Log.h"
#include "engine/events/Scheduler.h"
#include "engine/scene/Director.h"

namespace {

engine::Scheduler* scheduler()
{
    return engine::Director::getInstance()->getScheduler();
}

} // namespace

engine::RefPtr<GlobalSchedule>& GlobalSchedule::currentTimer()
{
    static engine::RefPtr<GlobalSchedule> timer;
    return timer;
}

GlobalSchedule* GlobalSchedule::current()
{
    return currentTimer().get();
}

GlobalSchedule::GlobalSchedule(float interval, float delay)
{
    engine::log("GlobalSchedule()");
    scheduler()->schedule(&GlobalSchedule::globalUpdate, this, interval, engine::Scheduler::kRepeatForever, delay, false);
}

GlobalSchedule::~GlobalSchedule()
{
    engine::log("GlobalSchedule().~()");
    scheduler()->unscheduleAllForTarget(this);
}

void GlobalSchedule::globalUpdate(float)
{
}

void GlobalSchedule::start(float interval, float delay)
{
    // A second timer would otherwise tick unseen for the rest of the run.
    if (GlobalSchedule* previous = current())
        scheduler()->unscheduleAllForTarget(previous);
    // The constructor schedules the new timer before this assignment lets go of the previous one.
    // adoptRef takes over the reference that new created, so no extra release is due.
    currentTimer() = engine::adoptRef(new GlobalSchedule(interval, delay));
}

void GlobalSchedule::stop()
{
    engine::log("GlobalSchedule().clean()");
    currentTimer() = nullptr;
}

void GlobalSchedule::pause()
{
    engine::log("GlobalSchedule().pause()");
    if (GlobalSchedule* timer = current())
        scheduler()->pauseTarget(timer);
}

void GlobalSchedule::resume()
{
    engine::log("GlobalSchedule().resume()");
    if (GlobalSchedule* timer = current())
        scheduler()->resumeTarget(timer);
}
