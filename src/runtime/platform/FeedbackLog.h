#pragma once
// The feedback log (`--feedback-log FILE`): one line per press, `FRAME press X Y STEP`, and one per
// sound start, `FRAME sound NAME`, written as they happen so that a window closed mid-game keeps
// every line so far. The program owns it for the run; the step comes from the game's probe.
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace rt {

class Application;

class FeedbackLog {
  public:
    // `step` names the game's current step ("-" while there is none).
    FeedbackLog(const std::filesystem::path& file, const Application& app,
                std::function<std::string()> step);
    bool isOpen() const { return m_file != nullptr; }

    void press(double x, double y);
    void sound(const std::string& name);

  private:
    struct Closer {
        void operator()(std::FILE* f) const { std::fclose(f); }
    };
    std::unique_ptr<std::FILE, Closer> m_file;
    const Application& m_app;
    std::function<std::string()> m_step;
};

}  // namespace rt
