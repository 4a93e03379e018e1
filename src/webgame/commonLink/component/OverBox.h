#pragma once
// A checkpoint box of a wipe-over picture: invisible from its creation, still answering shape hit
// tests; its origin is the centre of the hole it punches. Lives in a picture's box layer.
#include <memory>
#include <string>

#include "runtime/display/Clip.h"

namespace sudrovan {

class OverBox : public rt::Clip {
  public:
    explicit OverBox(std::shared_ptr<const rt::Timeline> timeline = nullptr);
    std::string typeName() const override { return "OverBox"; }
};

}  // namespace sudrovan
