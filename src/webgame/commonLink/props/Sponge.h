#pragma once
// The sponge that soaps the vehicle: while the step says it is scrubbing, fast moves squish
// ("sponge" on every third fast frame). Placed on the sponge step's frame as "sponge".
#include <memory>
#include <string>

#include "runtime/core/Geometry.h"
#include "webgame/commonLink/props/FrameTickedProp.h"

namespace sudrovan {

class Sponge : public FrameTickedProp {
  public:
    static constexpr const char* musicName = "sponge";

    explicit Sponge(std::shared_ptr<const rt::Timeline> timeline = nullptr);
    std::string typeName() const override { return "Sponge"; }

    void isMouseDown(bool pressing) { m_pressing = pressing; }
    void step() override;
    int moveCount() const { return m_moves; }

  private:
    bool m_pressing = false;
    int m_moves = 0;
    rt::Point m_previous;
};

}  // namespace sudrovan
