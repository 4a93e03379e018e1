#pragma once
// The hint for a drag: the scene's pointing hand lays its fingertip on the piece, travels to the
// target leaving a dotted trail, rests there and lifts off, again and again while it runs. The
// fingertip is the top middle of the hand's drawing. Only while the hand is shown: hidden (the
// piece is being carried) and shown again, it starts its trip over. Stopped, the hand is put
// back where and as it was placed.
#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "runtime/core/Geometry.h"
#include "runtime/display/Container.h"
#include "runtime/events/Subscription.h"

namespace sudrovan {

class DragPathHint {
  public:
    // Frames of one trip: appear on the piece, travel, rest on the target, fade, pause.
    static constexpr int APPEAR = 6, PRESS = 6, TRAVEL = 24, REST = 10, FADE = 6, PAUSE = 4;
    static constexpr int TRIP = APPEAR + PRESS + TRAVEL + REST + FADE + PAUSE;

    DragPathHint() = default;
    DragPathHint(const DragPathHint&) = delete;
    DragPathHint& operator=(const DragPathHint&) = delete;
    ~DragPathHint() { stop(); }

    // Leads `hand` (on a stage, in the same tree as the others) from `from` to `to`.
    void start(const std::shared_ptr<rt::DisplayObject>& hand,
               const std::shared_ptr<rt::DisplayObject>& from,
               const std::shared_ptr<rt::DisplayObject>& to);
    // Leads `hand` along `arrow`, from its left end to its right (a pull the way it points).
    void startAlong(const std::shared_ptr<rt::DisplayObject>& hand,
                    const std::shared_ptr<rt::DisplayObject>& arrow);
    void stop();
    bool running() const { return m_tick.active(); }

    // Where the fingertip is on `frame` of a trip, from `a` to `b`, and how opaque the hand is.
    struct Pose {
        rt::Point at;
        double alpha = 1;
        double travelled = 0;  // 0 on the piece, 1 on the target
    };
    static Pose pose(int frame, rt::Point a, rt::Point b);

  private:
    // The way in the hand's parent's space, while what it is found from is there.
    using Way =
        std::function<std::optional<std::pair<rt::Point, rt::Point>>(const rt::DisplayObject&)>;
    void begin(const std::shared_ptr<rt::DisplayObject>& hand, Way way);
    void tick();
    void drawTrail(rt::Point a, rt::Point b, double travelled, double alpha);

    std::weak_ptr<rt::DisplayObject> m_hand;
    Way m_way;
    std::shared_ptr<rt::Container> m_trail;
    rt::Point m_home;
    rt::Point m_tipOffset;  // from the fingertip to the hand's position
    double m_homeAlpha = 1;
    bool m_wasPlaying = false;
    bool m_shown = false;
    int m_frame = 0;
    // What the trail shows now: it is drawn again only when that changes, not every frame.
    struct Drawn {
        rt::Point a, b;
        double travelled, alpha;
        bool operator==(const Drawn&) const = default;
    };
    std::optional<Drawn> m_drawn;
    rt::Subscription m_tick;
};

}  // namespace sudrovan
