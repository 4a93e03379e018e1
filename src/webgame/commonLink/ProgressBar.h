#pragma once
// The progress bar of the washing steps: its fill "mcMask" follows the value on a damped spring
// stepped once a frame, and the bar pops open and folds away on its vertical scale. One stands on
// each washing frame of the main stage clip as "progressBar"; the step bases drive it.
#include <memory>
#include <string>

#include "runtime/display/Clip.h"
#include "runtime/events/Subscription.h"
#include "runtime/tween/TweenHandle.h"

namespace sudrovan {

class ProgressBar : public rt::Clip {
  public:
    static constexpr double SHOW_SECONDS = 10.0 / 24;

    explicit ProgressBar(std::shared_ptr<const rt::Timeline> timeline = nullptr);
    std::string typeName() const override { return "ProgressBar"; }

    // Lets the next `show` pop the bar up again.
    void init();
    int total() const { return m_total; }
    // Also sets the value to 0; the fill keeps its place and speed.
    void setTotal(int total);
    int value() const { return m_value; }
    // 0 also empties the fill at once.
    void setValue(int value);
    bool hasDone() const { return m_value >= m_total; }
    void show();
    void hide();

    // The fill's horizontal scale as the spring has it: 0 empty, 1 full.
    double fill() const { return m_level; }
    // One step of the spring (the frame tick calls it).
    void step();

  private:
    std::shared_ptr<rt::DisplayObject> m_fill;
    int m_total = 0;
    int m_value = 0;
    double m_gain = 0.5;
    double m_damping = 0.8;
    double m_speed = 0;
    // The spring's exact fill; the drawing follows it once it moves by a visible amount, so that
    // a bar at rest (the spring never quite stops) leaves the screen unchanged.
    double m_level = 0;
    bool m_shown = false;
    rt::Subscription m_onAdded;
    rt::Subscription m_onFrame;
    rt::TweenHandle m_grow;
};

}  // namespace sudrovan
