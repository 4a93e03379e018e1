/*
 * Tells whether a handle's call is still due by asking its scheduler; a scheduler that has gone
 * means no.
 */
#include "runtime/time/TimerHandle.h"

#include "runtime/core/EntryHandleImpl.h"
#include "runtime/time/Scheduler.h"

namespace rt {

template class EntryHandle<Scheduler, int>;

bool TimerHandle::pending() const {
    Scheduler* s = owner();
    return s && s->isDue(id());
}

}  // namespace rt
