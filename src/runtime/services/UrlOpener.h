#pragma once
// Opens web pages in the user's browser (xdg-open), http and https only. In Record mode nothing
// is launched and the addresses are only remembered, so headless runs and tests can check them.
// Owned by the application.
#include <string>
#include <string_view>
#include <vector>

namespace rt {

class UrlOpener {
  public:
    enum class Mode { Launch, Record };

    explicit UrlOpener(Mode mode = Mode::Launch) : m_mode(mode) {}

    // False (with a trace line) for anything but http/https or when no browser can be started.
    bool open(std::string_view url);
    // Every address accepted so far, in order (in both modes).
    const std::vector<std::string>& opened() const { return m_opened; }

  private:
    bool launch(const std::string& url);

    Mode m_mode;
    std::vector<std::string> m_opened;
};

}  // namespace rt
