// Game code that reaches past the runtime for SDL: the build must refuse it.
#include <SDL.h>

int probeWindowFlags() {
    return SDL_WINDOW_SHOWN;
}
