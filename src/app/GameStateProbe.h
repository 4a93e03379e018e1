#pragma once
// Answers the harness's questions about the game: the current step, the main clip's frame, the
// chosen vehicle (the script word `petNo`), the global volume and the tracked sounds.
#include <memory>

#include "runtime/platform/headless/GameProbe.h"

namespace sudrovan {

class GameMain;

class GameStateProbe : public rt::GameProbe {
  public:
    explicit GameStateProbe(std::weak_ptr<GameMain> root) : m_root(std::move(root)) {}
    std::optional<double> value(std::string_view name) const override;
    std::vector<std::string> numberWords() const override { return {"petNo"}; }
    std::optional<bool> soundTracked(std::string_view name) const override;
    std::vector<std::string> trackedSounds() const override;

  private:
    std::weak_ptr<GameMain> m_root;
};

}  // namespace sudrovan
