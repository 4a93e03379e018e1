/*
 * Asks SDL for the per-user data directory and copies the answer into a path, so that SDL's buffer
 * can be freed at once.
 */
#include "runtime/storage/PreferencePath.h"

#include <SDL.h>

namespace rt {

std::optional<std::filesystem::path> preferencePath(const std::string& organisation,
                                                    const std::string& application) {
    char* pref = SDL_GetPrefPath(organisation.c_str(), application.c_str());
    if (!pref)
        return std::nullopt;
    std::filesystem::path p(pref);
    SDL_free(pref);
    return p;
}

}  // namespace rt
