#pragma once
// The dress-up screen, main frame 15: the player puts items of three categories on the chosen
// vehicle ("Show" → "mc" → "LV0".."LV2"), pages or scrolls the item list and ends with the show
// button, which turns the main clip to the photo screen with the decoration on. Part of the main
// stage clip, which runs `setUp` on every entry of the frame.
#include <memory>
#include <string>
#include <vector>

#include "runtime/display/Clip.h"
#include "runtime/events/Subscription.h"
#include "runtime/time/TimerHandle.h"
#include "runtime/tween/TweenHandle.h"

namespace sudrovan {

class DecorationScreen {
  public:
    // The first category's page rests at one of these two heights.
    static constexpr double SCROLL_TOP = 103;
    static constexpr double SCROLL_BOTTOM = -280;
    static constexpr double SCROLL_SECONDS = 0.2;
    static constexpr double SHOW_DELAY_MS = 200;

    DecorationScreen() = default;
    DecorationScreen(const DecorationScreen&) = delete;
    DecorationScreen& operator=(const DecorationScreen&) = delete;
    ~DecorationScreen();

    void setUp(rt::Clip& main);
    // Cancels the pending show button and lets go of every listener and reference.
    void distory();

  private:
    void onCategory(int k);
    void onListPress(rt::Event& event);
    void onItem(int item);
    // Whether there was a page to turn to.
    bool page(int step);
    void scroll(double to);
    void onReset();
    void onShow();
    void giveItemsEffect();
    std::shared_ptr<rt::Clip> itemPage() const;
    std::shared_ptr<rt::Clip> layer(int category) const;
    std::shared_ptr<rt::DisplayObject> child(const char* name) const;

    rt::Clip* m_main = nullptr;
    std::shared_ptr<rt::Clip> m_list;          // "List"
    std::shared_ptr<rt::Container> m_vehicle;  // "Show" → "mc"
    rt::SubscriptionSet m_subs;
    rt::TimerHandle m_showTimer;
    rt::TweenHandle m_scroll;
    int m_currID = 1;  // the vehicle being dressed, read on each entry of the frame
    const std::vector<int>* m_row = nullptr;  // the vehicle's row of the decoration table
};

}  // namespace sudrovan
