// BackKeyFilter: while the stand-in shows a modal view (a dialog, an advert), the back
// key belongs to it, as the phone's system views take it on Android: it takes Escape and
// the back key out of the window's event queue before the engine's loop reads them, so
// the game's screen under the view does not also go back.
#pragma once

#include <functional>

class BackKeyFilter {
public:
    /// Runs back once per back key waiting in the queue and leaves every other event there.
    static void takeBackKeys(const std::function<void()>& back);
};
