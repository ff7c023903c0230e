// Scheduler: the one clock of the frame loop. Each update(dt) runs, in this order, the
// per-frame updates (lower priority first, then in scheduling order), the interval timers
// (in scheduling order) and the functions handed over from other threads.
//
// Targets are not retained: a target unschedules itself before it dies (nodes do so when
// they are cleaned up). Scheduling and unscheduling are safe inside any callback.
#pragma once

#include <climits>
#include <cstring>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

class Ref;

class Scheduler {
public:
    using Callback = std::function<void(float dt)>;
    static constexpr unsigned int kRepeatForever = UINT_MAX;

    static Scheduler* getInstance();

    /// Calls update every frame with the frame's dt. A target has at most one update;
    /// scheduling it again replaces the old one.
    void scheduleUpdate(Ref* target, int priority, bool paused, Callback update);
    template <typename T>
    void scheduleUpdate(T* target, int priority, bool paused)
    {
        scheduleUpdate(target, priority, paused, [target](float dt) { target->update(dt); });
    }
    void unscheduleUpdate(Ref* target);

    /// Calls callback every interval seconds (0: every frame) after a first wait of delay,
    /// repeat + 1 times in all (kRepeatForever: until unscheduled). A frame longer than the
    /// interval fires once per interval it covers, each with dt = interval. The same key and
    /// target again replace the old timer.
    void schedule(Callback callback, Ref* target, float interval, unsigned int repeat, float delay,
                  bool paused, const std::string& key);
    void schedule(Callback callback, Ref* target, float interval, bool paused, const std::string& key);
    void scheduleOnce(Callback callback, Ref* target, float delay, const std::string& key);
    template <typename T>
    void schedule(void (T::*selector)(float), T* target, float interval, unsigned int repeat, float delay,
                  bool paused)
    {
        schedule([target, selector](float dt) { (target->*selector)(dt); }, target, interval, repeat, delay,
                 paused, keyFor(selector));
    }
    template <typename T>
    void unschedule(void (T::*selector)(float), T* target)
    {
        unschedule(keyFor(selector), target);
    }
    template <typename T>
    bool isScheduled(void (T::*selector)(float), T* target) const
    {
        return isScheduled(keyFor(selector), target);
    }
    /// The key under which a member function is scheduled.
    template <typename T>
    static std::string keyFor(void (T::*selector)(float))
    {
        unsigned char bytes[sizeof selector];
        std::memcpy(bytes, &selector, sizeof selector);
        return selectorKey(bytes, sizeof bytes);
    }

    void unschedule(const std::string& key, Ref* target);
    /// Timers and the per-frame update of the target.
    void unscheduleAllForTarget(Ref* target);
    void unscheduleAll();
    bool isScheduled(const std::string& key, Ref* target) const;

    /// Paused callbacks are skipped and their timers do not advance.
    void pauseTarget(Ref* target);
    void resumeTarget(Ref* target);
    /// True when the target has callbacks and all of them are paused.
    bool isTargetPaused(Ref* target) const;

    /// Thread safe: fn runs on the thread that calls update(), at the end of the next one.
    void performFunctionInMainThread(std::function<void()> fn);

    /// One frame of dt seconds: the director calls it, and tests step it by hand.
    void update(float dt);

private:
    Scheduler() = default;

    struct UpdateEntry;
    struct Timer;

    static std::string selectorKey(const unsigned char* bytes, size_t size);
    void removeCancelled();
    void runUpdates(float dt);
    void runTimers(float dt);
    void runFunctions();

    std::vector<std::shared_ptr<UpdateEntry>> updates;
    std::vector<std::shared_ptr<Timer>> timers;
    int updating = 0;

    std::mutex functionsMutex;
    std::vector<std::function<void()>> functions;
};

} // namespace engine
