#pragma once
// A water stain on the vehicle: child "a" holds the clip "a" whose short animation `show` plays.
// The steps add up `washTime` while a tool works on it. Placed in each wash picture.
#include <memory>
#include <string>

#include "runtime/display/Clip.h"
#include "webgame/interfaces/IDispose.h"

namespace sudrovan {

class Waterstain : public rt::Clip, public IDispose {
  public:
    explicit Waterstain(std::shared_ptr<const rt::Timeline> timeline = nullptr);
    std::string typeName() const override { return "Waterstain"; }

    void show();
    void dispose() override {}

    double washTime = 0;

  private:
    std::shared_ptr<rt::Clip> m_inner;
};

}  // namespace sudrovan
