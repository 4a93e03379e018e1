// The script parser and runner on arbitrary text, against a stand-in game that only counts frames
// and knows one node. Files a script writes land in a scratch folder.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <sstream>
#include <string_view>
#include <type_traits>
#include <vector>

#include "runtime/core/Trace.h"
#include "runtime/platform/headless/HarnessTarget.h"
#include "runtime/platform/headless/ScriptParser.h"
#include "runtime/platform/headless/ScriptRunner.h"

namespace {

// Stands in for the game with almost no state: pointer calls just remember the last point, keys
// and activation do nothing, and the queries give fixed answers. The same script therefore meets
// the same game each time it is run.
class CountingTarget : public rt::HarnessTarget {
  public:
    void pointerMove(rt::Point p) override { m_pointer = p; }
    void pointerDown(rt::Point p) override { m_pointer = p; }
    void pointerUp(rt::Point p) override { m_pointer = p; }
    rt::Point pointerPosition() const override { return m_pointer; }
    void key(rt::DeviceKey) override {}
    void deactivate() override {}
    void activate() override {}
    // A frame costs one increment, so a script's running time depends on the runner and not on
    // drawing.
    void advanceFrame() override { ++m_frames; }
    long framesRun() const override { return m_frames; }
    double frameMilliseconds() const override { return 1000.0 / 24; }
    // Reports failure and fills in the message, as a target without a picture to save.
    bool screenshot(const std::string&, std::string& error) override {
        error = "no screen here";
        return false;
    }
    std::string dumpJson() override { return "{}"; }
    rt::NodeInfo findPath(std::string_view path) override {
        // An empty path finds the same node as main; other paths get a default-constructed answer.
        if (path == "main" || path.empty())
            return {true, {10, 10, 200, 120}, true, 1};
        return {};
    }
    std::optional<double> gameValue(std::string_view name) override {
        return name == "step" ? std::optional<double>(3) : std::nullopt;
    }
    std::optional<bool> soundTracked(std::string_view) override { return false; }
    bool fileExists(std::string_view) override { return false; }
    std::string traceText() override { return "trace"; }
    std::vector<std::string> gameNumberWords() const override { return {"petNo"}; }
    bool pointerShown() const override { return true; }

  private:
    rt::Point m_pointer;
    long m_frames = 0;
};

// Frames a command may run at most: the runner must stay quick for the fuzzer, the bounds of the
// language are tested elsewhere.
long worstFrames(const rt::script::Command& c) {
    return std::visit(
        [](const auto& a) -> long {
            using T = std::decay_t<decltype(a)>;
            // The branches are chosen at compile time, since other command types need not have the
            // fields a branch reads. WaitMs divides by 41, a little under the 41.67 ms frame of
            // CountingTarget, to err on the high side: 1000 ms gives 24 + 1 = 25 frames.
            if constexpr (std::is_same_v<T, rt::script::Wait>)
                return a.frames;
            else if constexpr (std::is_same_v<T, rt::script::WaitMs>)
                return static_cast<long>(a.milliseconds / 41.0) + 1;
            else if constexpr (std::is_same_v<T, rt::script::Until>)
                return a.maxFrames;
            else if constexpr (std::is_same_v<T, rt::script::Drag>)
                return a.frames;
            else if constexpr (std::is_same_v<T, rt::script::Sweep>)
                return a.passes * 100;
            else
                return 1;
        },
        c.action);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    rt::setTraceEcho(false);
    const auto scratch = std::filesystem::temp_directory_path() / "sudrovan-script-fuzz";
    std::filesystem::create_directories(scratch);
    // The folder has to exist before chdir, which makes it the base of the relative paths a script
    // writes to.
    return chdir(scratch.c_str());
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto parsed = rt::script::parseScript(text, {{"vehicle", "3"}});
    if (!parsed.errors.empty())
        return 0;
    // The sum is tested after each command and before anything runs. Two waits of 100000 frames
    // still pass, while one more single-frame command takes the total over the bound and drops the
    // input.
    long budget = 0;
    for (const auto& c : parsed.commands)
        if ((budget += worstFrames(c)) > 200'000)
            return 0;
    // Made afresh for each input, so no frame count or pointer position carries over.
    CountingTarget target;
    std::ostringstream out;
    rt::script::ScriptRunner(target, out, "fuzz").run(parsed.commands);
    return 0;
}
