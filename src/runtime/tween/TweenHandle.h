#pragma once
// A running tween owned by a handle: the tween goes on while the handle lives and stops where it
// is, without its completion, when the handle is destroyed, reset or assigned over. Move-only.
// The tweens may go first; the handle then has nothing left to stop.
#include <cstdint>
#include <vector>

#include "runtime/core/EntryHandle.h"

namespace rt {

class Tweens;

// `reset` stops the tween now; harmless when it has ended, was taken over or was killed.
class TweenHandle : public EntryHandle<Tweens, uint64_t> {
  public:
    using EntryHandle::EntryHandle;
    // The tween is still to run or running.
    bool active() const;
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
