#pragma once
// The sponge that soaps the vehicle: while the step says it is scrubbing, fast moves squish
// ("sponge" on every third fast frame). Placed on the sponge step's frame as "sponge".
#include <memory>
#include <string>

#include "runtime/core/Geometry.h"
#include "runtime/display/Clip.h"
#include "runtime/events/Listener.h"
#include "webgame/interfaces/IDispose.h"

namespace sudrovan {

class Sponge : public rt::Clip, public IDispose {
  public:
    static constexpr const char* musicName = "sponge";

    explicit Sponge(std::shared_ptr<const rt::Timeline> timeline = nullptr);
    std::string typeName() const override { return "Sponge"; }

    void isMouseDown(bool pressing) { m_pressing = pressing; }
    void dispose() override;
    // One frame of the prop's own work (the frame tick calls it).
    void step();
    int moveCount() const { return m_moves; }

  private:
    bool m_pressing = false;
    int m_moves = 0;
    rt::Point m_previous;
    bool m_disposed = false;
    rt::Listener m_onAdded;
    rt::Listener m_onFrame;
    rt::Listener m_onRemoved;
};

}  // namespace sudrovan
