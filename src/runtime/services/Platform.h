#pragma once
// The platform services the running program offers, gathered in one place so that game code can
// reach them through the stage. Non-owning: the program's start-up owns each service for
// the whole run; a missing service is null and its users carry on without it.
#include <filesystem>
#include <functional>
#include <string>

namespace rt {

class Mixer;
class SoundLibrary;
class SymbolLibrary;
class PrivateFiles;
class WebClient;
class SaveDialog;
class UrlOpener;
class DeviceInfo;

struct Platform {
    SymbolLibrary* library = nullptr;
    Mixer* mixer = nullptr;
    SoundLibrary* sounds = nullptr;
    PrivateFiles* files = nullptr;
    WebClient* web = nullptr;
    SaveDialog* saveDialog = nullptr;
    UrlOpener* urls = nullptr;
    DeviceInfo* device = nullptr;
    std::filesystem::path dataDir;
    bool headless = false;
    // Ends the application after the current frame.
    std::function<void()> exitApplication;
};

}  // namespace rt
