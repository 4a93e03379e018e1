#pragma once
// A test double of the device-capabilities query with chosen answers. Owned by the test.
#include "runtime/services/DeviceCapabilities.h"

namespace rt {

class TestDeviceCapabilities final : public DeviceCapabilities {
  public:
    bool tablet = false;
    double inches = 5;
    int initialisations = 0;

    void initialise(Stage&) override { ++initialisations; }
    bool isTablet() const override { return tablet; }
    double screenInches() const override { return inches; }
};

}  // namespace rt
