#pragma once
// The dress-up screen's item list "List": frame K shows category K's items in its "mc", seen
// through the panel window "window" (a mask that stays put while the first category scrolls),
// with the page buttons "btnUp" and "btnDown" beside it.
#include <memory>

#include "runtime/display/Clip.h"

namespace sudrovan {

class DecorListClip : public rt::Clip {
  public:
    explicit DecorListClip(std::shared_ptr<const rt::Timeline> timeline);
    std::string typeName() const override { return "DecorList"; }

  private:
    void frameShown();
};

}  // namespace sudrovan
