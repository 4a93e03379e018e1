#pragma once
// The process's first text costs more than all later text: fontconfig reads its configuration,
// font files are opened and parsed, fonts are matched and their glyphs drawn for the first time.
// A thread started at the top of the program does that work for the texts the first frame will
// show, on a font map of its own (Pango's default font map is per thread); `adopt` then makes
// that font map the calling thread's default, so that its text is laid out on warm fonts. What
// is drawn does not depend on whether the warm-up ran.
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "runtime/render/TextLayout.h"

namespace rt {

struct WarmText {
    std::string text;
    TextStyle style;
};

class FontWarmUp {
  public:
    explicit FontWarmUp(std::vector<WarmText> texts);
    // Lets the calling thread's default font map go if it is still the adopted one.
    ~FontWarmUp();
    FontWarmUp(const FontWarmUp&) = delete;
    FontWarmUp& operator=(const FontWarmUp&) = delete;

    // Waits for the warm-up and makes its font map the calling thread's default. Text laid out
    // on this thread before the call keeps the font map it was made with.
    void adopt();

  private:
    struct Fonts;
    std::unique_ptr<Fonts> m_fonts;  // filled by the thread until it is joined
    std::thread m_thread;
};

}  // namespace rt
