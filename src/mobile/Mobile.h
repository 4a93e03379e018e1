#pragma once
// Sets the input mode once it is on the stage: touches arrive as single-pointer mouse events.
// The root adds one as its first child; `INS` is the one instance.
#include <memory>

#include "runtime/display/DisplayObject.h"
#include "runtime/events/Subscription.h"

namespace sudrovan {

class Mobile : public rt::DisplayObject {
  public:
    static std::shared_ptr<Mobile> create();
    static std::weak_ptr<Mobile> INS;
    std::string typeName() const override { return "Mobile"; }
    // True once the input mode has been set (the platform delivers touches as one pointer).
    bool singlePointer() const { return m_singlePointer; }

  private:
    Mobile() = default;
    rt::Subscription m_onStage;
    bool m_singlePointer = false;
};

}  // namespace sudrovan
