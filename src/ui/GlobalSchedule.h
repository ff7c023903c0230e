// GlobalSchedule: one timer on the director's scheduler that runs for the whole game,
// independent of any screen, and can be paused and resumed with the app.
#pragma once

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"

class GlobalSchedule : public engine::Ref {
public:
    /// Starts the timer: every interval seconds after a first wait of delay. A timer already
    /// running is stopped first.
    static void start(float interval, float delay);
    static void stop();
    static void pause();
    static void resume();
    /// The running timer, or null.
    static GlobalSchedule* current();

    ~GlobalSchedule() override;

    /// One tick of the timer.
    void globalUpdate(float dt);

private:
    GlobalSchedule(float interval, float delay);

    static engine::RefPtr<GlobalSchedule>& currentTimer();
};
