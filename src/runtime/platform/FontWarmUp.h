#pragma once
// The process's first text costs more than all later text: fontconfig reads its configuration and
// caches, and the font files are opened and parsed. Those are shared by every thread, so a thread
// started at the top of the program does them while the program sets up, and the first frame lays
// out its text on warm fonts. Pango's default font map is the calling thread's own, so the thread
// lays out on a font map of its own, kept until the warm-up is destroyed so that the font files it
// opened stay open. Nothing drawn depends on whether the warm-up ran or finished.
#include <memory>
#include <thread>

namespace rt {

class FontWarmUp {
  public:
    FontWarmUp();
    // Waits for the thread, then lets its fonts go.
    ~FontWarmUp();
    FontWarmUp(const FontWarmUp&) = delete;
    FontWarmUp& operator=(const FontWarmUp&) = delete;

  private:
    struct Fonts;
    std::unique_ptr<Fonts> m_fonts;  // made and filled by the thread only
    std::thread m_thread;
};

}  // namespace rt
