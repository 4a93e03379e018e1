#pragma once
// A drop on the vehicle: invisible and held at frame 1 until `show` lets it run down its frames.
// Placed in each wash picture; the shower step starts it, the towel step wipes it away.
#include <memory>
#include <string>

#include "runtime/display/Clip.h"

namespace sudrovan {

class Drip : public rt::Clip {
  public:
    explicit Drip(std::shared_ptr<const rt::Timeline> timeline = nullptr);
    std::string typeName() const override { return "Drip"; }
    void show();
};

}  // namespace sudrovan
