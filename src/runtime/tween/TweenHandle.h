#pragma once
// A running tween owned by a handle: the tween goes on while the handle lives and stops where it
// is, without its completion, when the handle is destroyed, reset or assigned over. Move-only.
// The tweens may go first; the handle then has nothing left to stop.
#include <cstdint>
#include <memory>
#include <vector>

namespace rt {

class Tweens;

class TweenHandle {
  public:
    TweenHandle() = default;
    TweenHandle(TweenHandle&& other) noexcept;
    TweenHandle& operator=(TweenHandle&& other) noexcept;
    TweenHandle(const TweenHandle&) = delete;
    TweenHandle& operator=(const TweenHandle&) = delete;
    ~TweenHandle() { reset(); }

    // Stops the tween now; harmless when it has ended, was taken over or was killed.
    void reset();
    // The tween is still to run or running.
    bool active() const;

  private:
    friend class Tweens;
    TweenHandle(std::weak_ptr<Tweens* const> tweens, uint64_t id)
        : m_tweens(std::move(tweens)), m_id(id) {}

    std::weak_ptr<Tweens* const> m_tweens;
    uint64_t m_id = 0;
};

// One owner's tweens, all stopped at once by `clear` or by its destruction. Ended tweens are let
// go as new ones come.
class TweenSet {
  public:
    void add(TweenHandle tween);
    void clear() { m_items.clear(); }
    // Whether any of its tweens still runs.
    bool active() const;

  private:
    std::vector<TweenHandle> m_items;
};

}  // namespace rt
