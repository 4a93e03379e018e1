// The floor of the game's start-up and memory: a program that links SDL alone, opens a window of
// the game's size, shows one white frame, then presents it again for a few seconds. What it costs
// from exec to its first present, and the most memory it holds, is the least any SDL game on this
// machine could cost. bench/window/startup.py runs it beside the game.
//
//   sudrovan_bare_window [--seconds S]
//
// Prints "first_present_epoch_ms T" (wall clock, milliseconds since 1970, for the caller to
// subtract its own exec time from) and, at the end, "peak_rss_kb N".
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

long peakRssKb() {
    std::FILE* f = std::fopen("/proc/self/status", "r");
    if (!f)
        return -1;
    char line[256];
    long kb = -1;
    while (std::fgets(line, sizeof line, f))
        if (std::strncmp(line, "VmHWM:", 6) == 0)
            kb = std::strtol(line + 6, nullptr, 10);
    std::fclose(f);
    return kb;
}

double epochMs() {
    using namespace std::chrono;
    return double(duration_cast<microseconds>(system_clock::now().time_since_epoch()).count()) /
           1000.0;
}

bool present(SDL_Window* window) {
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    if (!surface)
        return false;
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 255, 255, 255));
    return SDL_UpdateWindowSurface(window) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    double seconds = 3;
    for (int i = 1; i + 1 < argc; i += 2)
        if (std::strcmp(argv[i], "--seconds") == 0)
            seconds = std::strtod(argv[i + 1], nullptr);
    // The game's own choice for the window surface on X11.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "bare window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          1280, 768, SDL_WINDOW_RESIZABLE);
    if (!window || !present(window)) {
        std::fprintf(stderr, "bare window: %s\n", SDL_GetError());
        return 1;
    }
    std::printf("first_present_epoch_ms %.3f\n", epochMs());
    std::fflush(stdout);
    const Uint64 end = SDL_GetTicks64() + Uint64(seconds * 1000);
    while (SDL_GetTicks64() < end) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
        }
        present(window);
        SDL_Delay(41);
    }
    std::printf("peak_rss_kb %ld\n", peakRssKb());
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
