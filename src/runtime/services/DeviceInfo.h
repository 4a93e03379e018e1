#pragma once
// Facts about the device the game runs on. On the desktop the "manufacturer" is the operating
// system's name. Owned by the application; tests and simulated services set the answer.
#include <filesystem>
#include <optional>
#include <string>

namespace rt {

class DeviceInfo {
  public:
    explicit DeviceInfo(std::filesystem::path osRelease = "/etc/os-release")
        : m_osRelease(std::move(osRelease)) {}

    // PRETTY_NAME from os-release, else NAME, else the kernel's sysname; an override wins.
    std::string manufacturer() const;
    void setManufacturer(std::string name) { m_override = std::move(name); }

  private:
    std::filesystem::path m_osRelease;
    std::optional<std::string> m_override;
};

}  // namespace rt
