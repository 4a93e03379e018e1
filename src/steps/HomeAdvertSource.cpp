#include "steps/HomeAdvert.h"

#include "app/GameMain.h"

namespace sudrovan {

// The root's `ads` controller is not part of this build yet: without it the home screen plays
// as on a platform without ad support. Connecting it means wrapping `root.ads` here.
std::shared_ptr<HomeAdvert> rootHomeAdvert(GameMain& /*root*/) {
    return nullptr;
}

}  // namespace sudrovan
