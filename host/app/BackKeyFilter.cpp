#include "host/app/BackKeyFilter.h"

#include <SDL.h>

#include <vector>

void BackKeyFilter::takeBackKeys(const std::function<void()>& back)
{
    SDL_PumpEvents();
    SDL_Event events[32];
    std::vector<SDL_Event> kept;
    int count = 0;
    while ((count = SDL_PeepEvents(events, 32, SDL_GETEVENT, SDL_KEYDOWN, SDL_KEYUP)) > 0) {
        for (int i = 0; i < count; ++i) {
            SDL_Keycode key = events[i].key.keysym.sym;
            if (key != SDLK_ESCAPE && key != SDLK_AC_BACK)
                kept.push_back(events[i]);
            else if (events[i].type == SDL_KEYDOWN && !events[i].key.repeat)
                back();
        }
    }
    // Other keys go back in their order; only their place relative to mouse events moves.
    for (SDL_Event& event : kept)
        SDL_PushEvent(&event);
}
