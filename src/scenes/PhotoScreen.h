#pragma once
// The photo screen, main frame 16: the decorated vehicle on a backdrop, with buttons to save a
// picture of the screen, to play again and to open more games. Entry shows the second ad
// network's interstitial where the first network is supported. Part of the main stage clip,
// which runs `enter` on every entry of the frame.
#include <memory>
#include <string>
#include <vector>

#include "app/FreshPressGuard.h"
#include "runtime/display/Clip.h"
#include "runtime/events/Subscription.h"
#include "runtime/tween/TweenHandle.h"

namespace rt {
struct SaveOutcome;
}

namespace sudrovan {

class PhotoScreen {
  public:
    static constexpr const char* PICTURE_NAME = "traceImg.jpg";
    static constexpr int QUALITY = 100;
    // Names of the marks that tell the player how the save went.
    static constexpr const char* FLASH = "photoFlash";
    static constexpr const char* SAVED_MARK = "photoSaved";
    static constexpr const char* FAILED_MARK = "photoFailed";

    PhotoScreen() = default;
    PhotoScreen(const PhotoScreen&) = delete;
    PhotoScreen& operator=(const PhotoScreen&) = delete;

    void enter(rt::Clip& main);
    // Takes the photo buttons' listeners off (the main clip's own teardown).
    void distory();

    std::vector<std::string> m_hideNameList;

  private:
    void showInterstitial(rt::Clip& main);
    void onSave();
    std::vector<std::shared_ptr<rt::DisplayObject>> hideForPicture(rt::Clip& main) const;
    void saved(const rt::SaveOutcome& outcome, int width, int height);
    void onReplay();
    void flash();
    void report(bool saved);

    rt::Clip* m_main = nullptr;
    rt::SubscriptionSet m_subs;
    // The flash and the marks fade on the stage after the screen has gone.
    rt::TweenSet m_marks;
    FreshPressGuard m_fresh;
    // Held while the save dialog asks; an answer whose ask is gone is dropped.
    std::shared_ptr<int> m_saveAsked;
};

}  // namespace sudrovan
