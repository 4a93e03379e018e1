/*
 * Finds a folder for an application's files, either the per-user one from SDL or a new private one
 * under the temporary folder. Both functions return none on failure.
 */
#include "runtime/storage/PreferencePath.h"

#include <SDL.h>
#include <stdlib.h>

#include <cerrno>
#include <cstring>

namespace rt {

std::optional<std::filesystem::path> preferencePath(const std::string& organisation,
                                                    const std::string& application) {
    char* pref = SDL_GetPrefPath(organisation.c_str(), application.c_str());
    if (!pref)
        return std::nullopt;
    std::filesystem::path p(pref);
    // SDL leaves the string for the caller to free; `p` already holds its own copy.
    SDL_free(pref);
    return p;
}

std::optional<std::filesystem::path> makePrivateTemporaryFolder(const std::string& prefix,
                                                                std::string& error) {
    std::error_code ec;
    const std::filesystem::path tmp = std::filesystem::temp_directory_path(ec);
    if (ec) {
        error = "no temporary folder: " + ec.message();
        return std::nullopt;
    }
    std::string name = (tmp / (prefix + "-XXXXXX")).string();
    // mkdtemp() writes the random end over the X's in place, so `name` is the real folder
    // afterwards.
    if (::mkdtemp(name.data()) == nullptr) {  // made with mode 0700
        error = "cannot make " + name + ": " + std::strerror(errno);
        return std::nullopt;
    }
    return std::filesystem::path(name);
}

}  // namespace rt
