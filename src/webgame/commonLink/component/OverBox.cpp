/*
 * Hides the box through alpha alone, leaving its visible flag untouched.
 */
#include "webgame/commonLink/component/OverBox.h"

namespace sudrovan {

OverBox::OverBox(std::shared_ptr<const rt::Timeline> timeline) : Clip(std::move(timeline)) {
    setAlpha(0);
}

}  // namespace sudrovan
