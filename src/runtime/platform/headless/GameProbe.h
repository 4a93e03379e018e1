#pragma once
// What the harness may ask the game itself (values only the game knows). The game supplies one;
// until it does, those questions answer "not available".
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

class GameProbe {
  public:
    virtual ~GameProbe() = default;
    // "step", "volume", "mainFrame", and each of numberWords().
    virtual std::optional<double> value(std::string_view name) const = 0;
    // The game's own numbers: each is a script condition `WORD N` and a key of the state dump.
    virtual std::vector<std::string> numberWords() const = 0;
    virtual std::optional<bool> soundTracked(std::string_view name) const = 0;
    virtual std::vector<std::string> trackedSounds() const = 0;
};

}  // namespace rt
