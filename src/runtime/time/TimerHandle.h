#pragma once
// A delayed or repeating call owned by a handle: the call stays due while the handle lives and is
// cancelled when the handle is destroyed, reset or assigned over. Move-only. The scheduler may go
// first; the handle then has nothing left to cancel.
//
// A call that is running is not cut short by its own cancelling, so a callback may end its owner;
// nothing of a cancelled call runs after that.
#include "runtime/core/EntryHandle.h"

namespace rt {

class Scheduler;

class TimerHandle : public EntryHandle<Scheduler, int> {
  public:
    using EntryHandle::EntryHandle;
    // The call is still to come: a one-shot that has not run, or a repeating call.
    bool pending() const;
};

}  // namespace rt
