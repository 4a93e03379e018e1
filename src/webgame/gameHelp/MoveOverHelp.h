#pragma once
// Wipe-over detector: a reveal layer masked by circles punched around the checkpoint boxes
// (`OverBox`) that the pointer passes once the tool has been taken; "change" per passed box, and
// the whole layer shows once at most 3% of the boxes are left. Owned by the roof wipe step.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "runtime/display/Clip.h"
#include "runtime/display/Shape.h"
#include "runtime/events/EventDispatcher.h"
#include "runtime/events/Subscription.h"
#include "webgame/interfaces/IDispose.h"

namespace sudrovan {

class MoveOverHelp : public rt::EventDispatcher, public IDispose {
  public:
    MoveOverHelp() = default;

    // Circle radius of the next punched holes.
    void radius(double r) { m_radius = r; }
    void setData(const std::shared_ptr<rt::Clip>& container, const std::string& revealName,
                 const std::string& boxName, std::optional<std::string> handName,
                 std::function<void()> callback, const std::shared_ptr<rt::Container>& startButton);
    int getBoxLen() const { return static_cast<int>(m_remaining.size()); }
    int total() const { return m_total; }
    void dispose() override;

    const std::shared_ptr<rt::Shape>& mask() const { return m_mask; }

  private:
    void onStartClick();
    void onMove(rt::Event& e);
    void complete();
    std::shared_ptr<rt::DisplayObject> tip() const;

    std::weak_ptr<rt::Clip> m_container;
    std::optional<std::string> m_handName;
    std::function<void()> m_callback;
    std::shared_ptr<rt::DisplayObject> m_reveal;
    std::shared_ptr<rt::Container> m_boxLayer;
    std::shared_ptr<rt::Shape> m_mask;
    double m_radius = 60;
    std::shared_ptr<rt::Container> m_hand;
    std::map<std::string, std::string> m_remaining;
    int m_total = 0;
    std::weak_ptr<rt::Container> m_startButton;
    rt::Subscription m_onClick;
    rt::Subscription m_onMove;
};

}  // namespace sudrovan
