/*
 * Answers whether tweens still run by looking up their ids in the owner, and keeps one owner's
 * handles together in a set.
 */
#include "runtime/tween/TweenHandle.h"

#include <algorithm>
#include <utility>

#include "runtime/core/EntryHandleImpl.h"
#include "runtime/tween/Tweens.h"

namespace rt {

template class EntryHandle<Tweens, uint64_t>;

bool TweenHandle::active() const {
    Tweens* t = owner();
    return t && t->isRunning(id());
}

void TweenSet::add(TweenHandle tween) {
    // Pruning on each add keeps a long-lived set from growing with handles of ended tweens.
    std::erase_if(m_items, [](const TweenHandle& t) { return !t.active(); });
    m_items.push_back(std::move(tween));
}

bool TweenSet::active() const {
    return std::any_of(m_items.begin(), m_items.end(),
                       [](const TweenHandle& t) { return t.active(); });
}

}  // namespace rt
