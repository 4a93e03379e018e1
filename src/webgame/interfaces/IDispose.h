#pragma once
// Something that set up listeners, timers or animations and can release them, more than once.
namespace sudrovan {

class IDispose {
  public:
    virtual ~IDispose() = default;
    virtual void dispose() = 0;
};

}  // namespace sudrovan
