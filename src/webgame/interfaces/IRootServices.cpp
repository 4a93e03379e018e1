#include "webgame/interfaces/IRootServices.h"

#include "runtime/display/DisplayObject.h"

namespace sudrovan {

std::shared_ptr<IRootServices> IRootServices::of(rt::DisplayObject& object) {
    auto root = object.root();
    auto* services = root ? dynamic_cast<IRootServices*>(root.get()) : nullptr;
    // Shares the root's ownership, so the root stays for as long as the caller uses it.
    return services ? std::shared_ptr<IRootServices>(root, services) : nullptr;
}

}  // namespace sudrovan
