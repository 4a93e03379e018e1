// The script reader, parser and runner on arbitrary text, against a stand-in game that only counts
// frames and knows one node. The text is a script file in a scratch folder beside parts it may
// include (itself among them), run with a short value and a long one, so that includes, filled
// values and their bounds are reached. Files a script writes land in the scratch folder.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/core/Trace.h"
#include "runtime/platform/headless/HarnessTarget.h"
#include "runtime/platform/headless/Script.h"

namespace {

class CountingTarget : public rt::HarnessTarget {
  public:
    void pointerMove(rt::Point p) override { m_pointer = p; }
    void pointerDown(rt::Point p) override { m_pointer = p; }
    void pointerUp(rt::Point p) override { m_pointer = p; }
    rt::Point pointerPosition() const override { return m_pointer; }
    void key(rt::DeviceKey) override {}
    void deactivate() override {}
    void activate() override {}
    void advanceFrame() override { ++m_frames; }
    long framesRun() const override { return m_frames; }
    // The runner must stay quick for the fuzzer (the bounds of the language are tested elsewhere):
    // past a budget of frames the game "ends", which stops any script.
    bool gameEnded() const override { return m_frames >= 200'000; }
    double frameMilliseconds() const override { return 1000.0 / 24; }
    bool screenshot(const std::string&, std::string& error) override {
        error = "no screen here";
        return false;
    }
    std::string dumpJson() override { return "{}"; }
    rt::NodeInfo findPath(std::string_view path) override {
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

std::filesystem::path scratch() {
    static const auto dir = std::filesystem::temp_directory_path() / "sudrovan-script-fuzz";
    return dir;
}

void write(const std::filesystem::path& file, std::string_view text) {
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(text.data(), static_cast<std::streamsize>(text.size()));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    rt::setTraceEcho(false);
    std::filesystem::create_directories(scratch() / "parts");
    write(scratch() / "parts" / "a.play", "wait 1\ninclude b.play\n");
    write(scratch() / "parts" / "b.play", "expect step ${vehicle}\nclick @main\n");
    write(scratch() / "parts" / "fan.play", "include a.play\ninclude a.play\ninclude a.play\n");
    return chdir(scratch().c_str());
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    write(scratch() / "fuzz.play", std::string_view(reinterpret_cast<const char*>(data), size));
    static const rt::script::ScriptValues values{
        {"vehicle", "3"}, {"part", "a"}, {"long", std::string(64 * 1024, 'x')}};
    CountingTarget target;
    std::ostringstream out;
    rt::runScriptFile(scratch() / "fuzz.play", target, out, values);
    return 0;
}
