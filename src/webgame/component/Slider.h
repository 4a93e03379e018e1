#pragma once
// A horizontal slider clip: a thumb dragged along a track chooses a value between minimum and
// maximum in fixed steps; reports "change", "thumbDrag" and "thumbRelease" as SliderEvents.
// Children: "track" (its width is the range), "thumb", optionally "index" (a growing fill).
#include <memory>
#include <optional>
#include <string>

#include "runtime/display/Clip.h"
#include "runtime/events/Subscription.h"
#include "webgame/interfaces/IDispose.h"

namespace sudrovan {

class Slider : public rt::Clip, public IDispose {
  public:
    explicit Slider(std::shared_ptr<const rt::Timeline> timeline = nullptr);
    std::string typeName() const override { return "Slider"; }

    double minimum() const { return m_minimum; }
    void setMinimum(double v);
    double maximum() const { return m_maximum; }
    void setMaximum(double v);
    double value() const { return m_value; }
    // Snaps and clamps; a written value raises no event.
    void setValue(double v);
    double snapInterval() const { return m_snapInterval; }
    void setSnapInterval(double v) { m_snapInterval = v; }
    bool liveDragging() const { return m_liveDragging; }
    void setLiveDragging(bool v) { m_liveDragging = v; }

    // Unhooks the thumb, as leaving the stage does.
    void dispose() override;

    // The value `v` snapped to `interval` (0 and 1: whole numbers) and clamped to [lo, hi].
    static double snapValue(double v, double interval, double lo, double hi);

  private:
    void doSetValue(double v, const std::string& inputKind,
                    const std::optional<std::string>& clickTarget, int keyCode);
    void positionThumb();
    void hookThumb();
    void unhookThumb();
    void stopDragging();
    void onThumbDown();
    void onStageMove(rt::Event& e);
    void onStageUp();
    void send(const char* type, const std::string& clickTarget, const std::string& inputKind,
              int keyCode = 0);
    std::shared_ptr<rt::DisplayObject> part(const char* name) const;

    double m_minimum = 0;
    double m_maximum = 100;
    double m_value = 50;
    double m_snapInterval = 1;
    bool m_liveDragging = true;
    bool m_hooked = false;
    bool m_dragging = false;
    rt::SubscriptionSet m_onStage;
    rt::Subscription m_onThumbDown;
    rt::SubscriptionSet m_drag;
};

}  // namespace sudrovan
