#pragma once
// The layer for floating score texts, set once by the root. No screen shows one yet.
#include <memory>
#include <optional>

#include "runtime/core/Geometry.h"
#include "runtime/display/Container.h"

namespace sudrovan {

class TextUpUtis {
  public:
    static void initContainer(const std::shared_ptr<rt::Container>& container);
    static std::shared_ptr<rt::Container> container();
    // Shows nothing for now.
    static void addText(int amount, std::optional<rt::Point> position = std::nullopt);
};

}  // namespace sudrovan
