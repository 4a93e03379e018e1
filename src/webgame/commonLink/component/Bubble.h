#pragma once
// One foam bubble: child "content" shows one of five looks (its frames 1 to 5). Made by the sponge
// step in the foam layer, washed away by the shower step.
#include <memory>
#include <string>

#include "runtime/display/Clip.h"

namespace sudrovan {

class Bubble : public rt::Clip {
  public:
    static constexpr int WASH_TIME = 10;

    explicit Bubble(std::shared_ptr<const rt::Timeline> timeline = nullptr);
    std::string typeName() const override { return "Bubble"; }

    int showNum() const { return m_showNum; }
    void showNum(int look);
    // Takes the bubble out of its parent, if it has one.
    void remove();

    int washTime = 0;

  private:
    std::shared_ptr<rt::Clip> m_content;
    int m_showNum = 1;
};

}  // namespace sudrovan
