#pragma once
// The main stage clip "main": one frame per step and one for the photo screen (16 frames). Its
// frame scripts count home visits (with the rating check), give buttons their hover sound, show
// the system pointer where scenes hide it and stop on the frames that need it; frames 15 and 16
// are the dress-up and photo screens.
#include <memory>

#include "runtime/display/Clip.h"
#include "runtime/events/Subscription.h"
#include "scenes/DecorationScreen.h"
#include "scenes/PhotoScreen.h"

namespace sudrovan {

class MainStageClip : public rt::Clip {
  public:
    explicit MainStageClip(std::shared_ptr<const rt::Timeline> timeline);
    std::string typeName() const override { return "MainStageClip"; }

    DecorationScreen& decoration() { return m_decoration; }
    PhotoScreen& photo() { return m_photo; }

  private:
    void homeFrame();
    void hoverSound(const char* child);
    void showPointer();

    // One hover sound for all buttons: a button kept over several frames keeps one listener.
    rt::Listener m_onHover;
    rt::SubscriptionSet m_buttons;
    DecorationScreen m_decoration;
    PhotoScreen m_photo;
};

}  // namespace sudrovan
