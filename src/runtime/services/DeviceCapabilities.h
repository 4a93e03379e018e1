#pragma once
// The device-capabilities query: is the device a tablet, and how large is its screen. Owned by
// the program's start-up; the desktop answers "no tablet" and 0 inches.
namespace rt {

class Stage;

class DeviceCapabilities {
  public:
    virtual ~DeviceCapabilities() = default;
    virtual void initialise(Stage& stage) = 0;
    virtual bool isTablet() const = 0;
    // The screen's diagonal; 0 where it cannot be known.
    virtual double screenInches() const = 0;
};

class UnsupportedDeviceCapabilities final : public DeviceCapabilities {
  public:
    void initialise(Stage&) override {}
    bool isTablet() const override { return false; }
    double screenInches() const override { return 0; }
};

}  // namespace rt
