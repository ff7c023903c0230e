/*
 * Checks that the filter takes back-key events out of SDL's queue, calls back once for each real
 * press and leaves other input for the main loop. The test fills the queue by hand, runs the
 * filter and then polls what remains.
 */
#include "host/app/BackKeyFilter.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

namespace {

SDL_Event keyEvent(Uint32 type, SDL_Keycode key, bool repeat = false)
{
    SDL_Event event{};
    event.type = type;
    event.key.keysym.sym = key;
    event.key.repeat = repeat;
    return event;
}

} // namespace

TEST(BackKeyFilter, TakesOnlyTheBackKeysAndLeavesTheRestQueued)
{
    ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0) << SDL_GetError();
    // Events queued by SDL_Init itself would otherwise mix with those pushed below.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    SDL_Event click{};
    click.type = SDL_MOUSEBUTTONDOWN;
    click.button.button = SDL_BUTTON_LEFT;
    std::vector<SDL_Event> queued = {keyEvent(SDL_KEYDOWN, SDLK_ESCAPE), click, keyEvent(SDL_KEYDOWN, SDLK_a),
        keyEvent(SDL_KEYDOWN, SDLK_ESCAPE, true), keyEvent(SDL_KEYUP, SDLK_ESCAPE),
        keyEvent(SDL_KEYDOWN, SDLK_AC_BACK)};
    for (SDL_Event& event : queued)
        SDL_PushEvent(&event);

    int backs = 0;
    BackKeyFilter::takeBackKeys([&] { ++backs; });
    EXPECT_EQ(backs, 2) << "one Escape and one back key; the repeat is not a press";

    std::vector<Uint32> left;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        // Key presses are noted by key and the rest by event type. A leftover Escape, pressed,
        // repeated or released, would therefore show in the list, though only first presses are
        // counted.
        if (event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_KEYDOWN || event.type == SDL_KEYUP)
            left.push_back(event.type == SDL_KEYDOWN ? Uint32(event.key.keysym.sym) : event.type);
    }
    EXPECT_EQ(left, (std::vector<Uint32>{SDL_MOUSEBUTTONDOWN, Uint32(SDLK_a)}));
    SDL_Quit();
}
