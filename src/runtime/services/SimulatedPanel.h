#pragma once
// The look of the simulated services on the desktop: a full-stage panel with a title, a line of
// text and a row of named buttons. Made by the simulated extensions; they own it while it shows.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "runtime/display/Container.h"

namespace rt {

struct SimulatedButton {
    std::string name;  // instance name, for scripts
    std::string label;
    uint32_t colour;
    std::function<void()> pressed;
};

std::shared_ptr<Container> makeSimulatedPanel(const std::string& name, double width, double height,
                                              const std::string& title, const std::string& text,
                                              std::vector<SimulatedButton> buttons);

}  // namespace rt
