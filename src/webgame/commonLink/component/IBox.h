#pragma once
// Marker of the sponge step's rub zones: the step collects the vehicle's children that carry it.
namespace sudrovan {

class IBox {
  public:
    virtual ~IBox() = default;
};

}  // namespace sudrovan
