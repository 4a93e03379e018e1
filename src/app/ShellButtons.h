#pragma once
// The app shell's round close button: a soft red badge with a white cross, centred on its origin.
#include <memory>
#include <string>

#include "runtime/display/Container.h"

namespace sudrovan {

inline std::shared_ptr<rt::Container> makeCloseButton(const std::string& name, double radius) {
    auto button = std::make_shared<rt::Container>();
    button->setName(name);
    auto& g = button->graphics();
    const double arm = radius * 0.35;
    g.lineStyle(radius * 0.12, 0x2B2B3A);
    g.beginFill(0xFF8A80);
    g.drawCircle(0, 0, radius);
    g.endFill();
    g.lineStyle(radius * 0.26, 0xFFFFFF);
    g.moveTo(-arm, -arm);
    g.lineTo(arm, arm);
    g.moveTo(arm, -arm);
    g.lineTo(-arm, arm);
    button->setButtonMode(true);
    return button;
}

}  // namespace sudrovan
