#include "runtime/tween/TweenHandle.h"

#include <algorithm>
#include <utility>

#include "runtime/tween/Tweens.h"

namespace rt {

TweenHandle::TweenHandle(TweenHandle&& other) noexcept
    : m_tweens(std::exchange(other.m_tweens, {})), m_id(std::exchange(other.m_id, 0)) {}

TweenHandle& TweenHandle::operator=(TweenHandle&& other) noexcept {
    if (this != &other) {
        reset();
        m_tweens = std::exchange(other.m_tweens, {});
        m_id = std::exchange(other.m_id, 0);
    }
    return *this;
}

void TweenHandle::reset() {
    if (auto t = m_tweens.lock())
        (*t)->cancel(m_id);
    m_tweens.reset();
    m_id = 0;
}

bool TweenHandle::active() const {
    auto t = m_tweens.lock();
    return t && (*t)->isRunning(m_id);
}

void TweenSet::add(TweenHandle tween) {
    std::erase_if(m_items, [](const TweenHandle& t) { return !t.active(); });
    m_items.push_back(std::move(tween));
}

bool TweenSet::active() const {
    return std::any_of(m_items.begin(), m_items.end(),
                       [](const TweenHandle& t) { return t.active(); });
}

}  // namespace rt
