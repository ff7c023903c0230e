/*
 * Drives per-frame updates, interval timers and functions from other threads, all from update().
 * Updates and timers are shared entries, and update() walks snapshots of the two lists, so
 * callbacks may schedule, cancel or pause; a flag set on an entry takes effect at once in a
 * snapshot already being walked. Cancelled entries leave the lists only when no update is running.
 * Only the function queue is locked; the rest belongs to the thread that calls update().
 */
#include "engine/events/Scheduler.h"

#include <algorithm>

#include "engine/base/Assert.h"

namespace engine {

namespace {
// Frames add up in floating point, so ten frames of 0.01 s may miss 0.1 s by a hair; a
// timer that is this close to its time fires now instead of a frame late.
constexpr double kTimeTolerance = 1e-5;
} // namespace

struct Scheduler::UpdateEntry {
    Ref* target;
    int priority;
    bool paused;
    Callback callback;
    bool cancelled = false;
};

struct Scheduler::Timer {
    Ref* target;
    std::string key;
    Callback callback;
    double interval;
    unsigned int repeat;
    double delay;
    bool paused;
    bool waitingForDelay;
    double elapsed = 0;
    unsigned int timesFired = 0;
    bool cancelled = false;

    // With repeat 0 the first firing finishes the timer; with repeat 2, the third.
    bool finished() const { return repeat != kRepeatForever && timesFired > repeat; }

    void fire(float dt)
    {
        // Counted and cancelled before the callback, so during the last firing isScheduled() is
        // already false.
        ++timesFired;
        if (finished())
            cancelled = true;
        callback(dt);
    }

    bool live() const { return !cancelled && !paused; }

    void advance(float dt)
    {
        elapsed += dt;
        // The end of the delay is itself the first firing. Delay 0.5, interval 0.2 and a frame of
        // 1.0: fires with 0.5, then twice with 0.2, and keeps 0.1.
        if (waitingForDelay) {
            if (elapsed + kTimeTolerance < delay)
                return;
            waitingForDelay = false;
            elapsed -= delay;
            fire(static_cast<float>(delay));
            // For an every-frame timer the time past the delay stays in elapsed and is added to
            // the next frame's dt, instead of causing a second firing now.
            if (interval <= 0)
                return;
        }
        if (interval <= 0) {
            float frame = static_cast<float>(elapsed);
            elapsed = 0;
            fire(frame);
            return;
        }
        // live() is asked again after each firing, since a callback may cancel or pause its own
        // timer and the last repeat cancels it; a paused timer keeps its unspent time.
        while (live() && elapsed + kTimeTolerance >= interval) {
            elapsed -= interval;
            fire(static_cast<float>(interval));
        }
    }
};

Scheduler* Scheduler::getInstance()
{
    static Scheduler instance;
    return &instance;
}

std::string Scheduler::selectorKey(const unsigned char* bytes, size_t size)
{
    static const char digits[] = "0123456789abcdef";
    std::string key = "selector:";
    for (size_t i = 0; i < size; ++i) {
        // High half first: bytes 0x1f 0xa0 give "selector:1fa0".
        key += digits[bytes[i] >> 4];
        key += digits[bytes[i] & 15];
    }
    return key;
}

void Scheduler::scheduleUpdate(Ref* target, int priority, bool paused, Callback update)
{
    ENGINE_ASSERT(target != nullptr && update);
    if (!target || !update)
        return;
    unscheduleUpdate(target);
    auto entry = std::make_shared<UpdateEntry>(UpdateEntry{target, priority, paused, std::move(update)});
    // Finds the first entry with a greater priority, so equal ones stay in scheduling order: a new
    // 0 in -1, 0, 5 goes just before 5.
    auto place = std::upper_bound(updates.begin(), updates.end(), priority,
                                  [](int value, const std::shared_ptr<UpdateEntry>& other) {
                                      return value < other->priority;
                                  });
    updates.insert(place, std::move(entry));
}

void Scheduler::unscheduleUpdate(Ref* target)
{
    for (const auto& entry : updates)
        if (entry->target == target)
            entry->cancelled = true;
    removeCancelled();
}

void Scheduler::schedule(Callback callback, Ref* target, float interval, unsigned int repeat, float delay,
                         bool paused, const std::string& key)
{
    ENGINE_ASSERT(target != nullptr && callback);
    if (!target || !callback)
        return;
    unschedule(key, target);
    // Negative delays and intervals count as 0. Without a delay the first firing comes after one
    // full interval.
    double wait = std::max(0.0f, delay);
    timers.push_back(std::make_shared<Timer>(Timer{target, key, std::move(callback), std::max(0.0f, interval),
                                                   repeat, wait, paused, wait > 0}));
}

void Scheduler::schedule(Callback callback, Ref* target, float interval, bool paused, const std::string& key)
{
    schedule(std::move(callback), target, interval, kRepeatForever, 0, paused, key);
}

void Scheduler::scheduleOnce(Callback callback, Ref* target, float delay, const std::string& key)
{
    // Interval 0 and repeat 0 give one firing, with dt equal to the delay, or to the frame when
    // there is no delay.
    schedule(std::move(callback), target, 0, 0, delay, false, key);
}

void Scheduler::unschedule(const std::string& key, Ref* target)
{
    for (const auto& timer : timers)
        if (timer->target == target && timer->key == key)
            timer->cancelled = true;
    removeCancelled();
}

void Scheduler::unscheduleAllForTarget(Ref* target)
{
    for (const auto& timer : timers)
        if (timer->target == target)
            timer->cancelled = true;
    // This also sweeps the timers marked above, as removeCancelled() clears both lists.
    unscheduleUpdate(target);
}

void Scheduler::unscheduleAll()
{
    for (const auto& timer : timers)
        timer->cancelled = true;
    for (const auto& entry : updates)
        entry->cancelled = true;
    removeCancelled();
}

bool Scheduler::isScheduled(const std::string& key, Ref* target) const
{
    return std::any_of(timers.begin(), timers.end(), [&](const std::shared_ptr<Timer>& timer) {
        return !timer->cancelled && timer->target == target && timer->key == key;
    });
}

void Scheduler::pauseTarget(Ref* target)
{
    // Touches only what is scheduled now; a timer added later follows its own paused argument.
    for (const auto& timer : timers)
        if (timer->target == target)
            timer->paused = true;
    for (const auto& entry : updates)
        if (entry->target == target)
            entry->paused = true;
}

void Scheduler::resumeTarget(Ref* target)
{
    for (const auto& timer : timers)
        if (timer->target == target)
            timer->paused = false;
    for (const auto& entry : updates)
        if (entry->target == target)
            entry->paused = false;
}

bool Scheduler::isTargetPaused(Ref* target) const
{
    bool found = false;
    for (const auto& timer : timers) {
        if (timer->target == target && !timer->cancelled) {
            if (!timer->paused)
                return false;
            found = true;
        }
    }
    for (const auto& entry : updates) {
        if (entry->target == target && !entry->cancelled) {
            if (!entry->paused)
                return false;
            found = true;
        }
    }
    return found;
}

void Scheduler::performFunctionInMainThread(std::function<void()> fn)
{
    std::lock_guard<std::mutex> lock(functionsMutex);
    functions.push_back(std::move(fn));
}

// While callbacks run, cancelled entries stay in place (the snapshots still point at
// them) and are swept out when the outermost update ends.
void Scheduler::removeCancelled()
{
    if (updating > 0)
        return;
    updates.erase(std::remove_if(updates.begin(), updates.end(),
                                 [](const std::shared_ptr<UpdateEntry>& entry) { return entry->cancelled; }),
                  updates.end());
    timers.erase(std::remove_if(timers.begin(), timers.end(),
                                [](const std::shared_ptr<Timer>& timer) { return timer->cancelled; }),
                 timers.end());
}

void Scheduler::runUpdates(float dt)
{
    std::vector<std::shared_ptr<UpdateEntry>> snapshot = updates;
    for (const auto& entry : snapshot)
        if (!entry->cancelled && !entry->paused)
            entry->callback(dt);
}

void Scheduler::runTimers(float dt)
{
    // Taken after the updates ran, so a timer scheduled by one of them already advances by this
    // frame's dt; one scheduled by a timer waits for the next update.
    std::vector<std::shared_ptr<Timer>> snapshot = timers;
    for (const auto& timer : snapshot)
        if (timer->live())
            timer->advance(dt);
}

void Scheduler::runFunctions()
{
    std::vector<std::function<void()>> ready;
    {
        std::lock_guard<std::mutex> lock(functionsMutex);
        // Functions run outside the lock: one that calls performFunctionInMainThread() would
        // otherwise lock the mutex twice. What it adds waits for the next update.
        ready.swap(functions);
    }
    for (auto& fn : ready)
        fn();
}

void Scheduler::update(float dt)
{
    ++updating;
    runUpdates(dt);
    runTimers(dt);
    runFunctions();
    // Lowered before the sweep, which does nothing while the count is above 0; after a nested
    // update it still is, and the outer one sweeps.
    --updating;
    removeCancelled();
}

} // namespace engine
