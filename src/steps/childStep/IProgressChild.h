#pragma once
// Contract of a step's child task: it runs one task on a clip and reports progress with the
// runtime's change event and its end with the complete event. Owned by the step that made it.
#include <memory>

#include "runtime/display/Clip.h"
#include "runtime/events/EventDispatcher.h"
#include "webgame/interfaces/IDispose.h"

namespace sudrovan {

class IProgressChild : public rt::EventDispatcher, public IDispose {
  public:
    // Starts the task on `clip`.
    virtual void setData(const std::shared_ptr<rt::Clip>& clip) = 0;
};

}  // namespace sudrovan
