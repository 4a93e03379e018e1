#pragma once
// The harness target over a running application: input into the stage, frames of the frame loop,
// screenshots through the renderer, paths resolved in the display tree, game values from a probe.
// `frameStep` runs one frame (headless: the loop with a virtual clock; a window: a real frame).
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include "runtime/display/StageFit.h"
#include "runtime/platform/headless/GameProbe.h"
#include "runtime/platform/headless/HarnessTarget.h"

namespace rt {

class Application;
class DisplayObject;

class AppHarness : public HarnessTarget {
  public:
    AppHarness(Application& app, std::filesystem::path dataDir, std::function<void()> frameStep);

    void setProbe(const GameProbe* probe) { m_probe = probe; }
    // Screenshots show the stage as a device of this size and fit shows it (default: the stage
    // itself, at its design size).
    void setDevice(FitMode fit, int width, int height) { m_device = Device{fit, width, height}; }
    // The root clip of the game (the target of `@` alone): the stage's first child by default.
    void setRoot(std::weak_ptr<DisplayObject> root) { m_root = std::move(root); }

    void pointerMove(Point stage) override;
    void pointerDown(Point stage) override;
    void pointerUp(Point stage) override;
    Point pointerPosition() const override;
    void key(DeviceKey key) override;
    void deactivate() override;
    void activate() override;
    void advanceFrame() override;
    bool gameEnded() const override { return m_gameEnded; }
    // Called when the application is left from inside (the platform's exit).
    void endGame() { m_gameEnded = true; }
    long framesRun() const override;
    double frameMilliseconds() const override;
    bool screenshot(const std::string& path, std::string& error) override;
    std::string dumpJson() override;
    static std::optional<double> residentBytes();
    NodeInfo findPath(std::string_view path) override;
    std::optional<double> gameValue(std::string_view name) override;
    std::vector<std::string> gameNumberWords() const override;
    std::optional<bool> soundTracked(std::string_view name) override;
    bool fileExists(std::string_view name) override;
    std::string traceText() override;
    bool pointerShown() const override;
    std::vector<PressTarget> pressTargets() override;

    // Resolves "a.b.c" as the harness does (each segment the first descendant, depth first, of
    // the previous match; the first from the stage); empty gives the root.
    std::shared_ptr<DisplayObject> resolve(std::string_view path) const;

  private:
    Application& m_app;
    std::filesystem::path m_dataDir;
    std::function<void()> m_frameStep;
    const GameProbe* m_probe = nullptr;
    std::weak_ptr<DisplayObject> m_root;
    struct Device {
        FitMode fit;
        int width, height;
    };
    std::optional<Device> m_device;
    bool m_gameEnded = false;
};

}  // namespace rt
