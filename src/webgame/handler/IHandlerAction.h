#pragma once
// A deferred call whose arguments were fixed when it was made.
namespace sudrovan {

class IHandlerAction {
  public:
    virtual ~IHandlerAction() = default;
    // Calls the function with exactly the stored arguments.
    virtual void execute() const = 0;
};

}  // namespace sudrovan
