/*
 * Lets a script play and question a running application without a window. Pointer input goes
 * through the application, while keys and activation are dispatched as events on its stage; frames
 * advance when the caller asks, through the step function given at construction. Questions about
 * the display tree are answered by walking it from the stage, and questions about the game go to
 * an optional probe, without which they come back empty. The JSON dump gathers both kinds of
 * answer.
 */
#include "runtime/platform/headless/AppHarness.h"

#include <unistd.h>

#include <cstdio>
#include <fstream>

#include "runtime/application/Application.h"
#include "runtime/core/Trace.h"
#include "runtime/display/Clip.h"
#include "runtime/display/PressAreas.h"
#include "runtime/display/Stage.h"
#include "runtime/events/EventTypes.h"
#include "runtime/platform/headless/StateDump.h"
#include "runtime/render/FittedPicture.h"
#include "runtime/render/PngBytes.h"
#include "runtime/render/Renderer.h"
#include "runtime/storage/AtomicFile.h"

namespace rt {

// `frameStep` must be callable: advanceFrame calls it unchecked, and an empty std::function
// throws.
AppHarness::AppHarness(Application& app, std::filesystem::path dataDir,
                       std::function<void()> frameStep)
    : m_app(app), m_dataDir(std::move(dataDir)), m_frameStep(std::move(frameStep)) {}

void AppHarness::pointerMove(Point p) {
    m_app.pointerMove(p.x, p.y);
}
void AppHarness::pointerDown(Point p) {
    m_app.pointerDown(p.x, p.y);
}
void AppHarness::pointerUp(Point p) {
    m_app.pointerUp(p.x, p.y);
}
Point AppHarness::pointerPosition() const {
    return m_app.stage().pointer();
}
bool AppHarness::pointerShown() const {
    return m_app.stage().cursorVisible();
}

// Keys other than Back, Menu and Search all arrive as Other, so listeners can't tell them apart.
// Pending scripts run right after the dispatch, so that what the listeners left waiting need not
// wait for the next frame.
void AppHarness::key(DeviceKey key) {
    const KeyKind kind = key == DeviceKey::Back     ? KeyKind::Back
                         : key == DeviceKey::Menu   ? KeyKind::Menu
                         : key == DeviceKey::Search ? KeyKind::Search
                                                    : KeyKind::Other;
    KeyEvent e{events::KEY_DOWN, kind};
    m_app.stage().dispatchEvent(e);
    m_app.runPendingScripts();
}

void AppHarness::deactivate() {
    m_app.stage().dispatchEvent(events::DEACTIVATE);
    m_app.runPendingScripts();
}

void AppHarness::activate() {
    m_app.stage().dispatchEvent(events::ACTIVATE);
    m_app.runPendingScripts();
}

void AppHarness::advanceFrame() {
    m_frameStep();
}
long AppHarness::framesRun() const {
    return static_cast<long>(m_app.frameCount());
}
double AppHarness::frameMilliseconds() const {
    return m_app.frameMilliseconds();
}

// Saved like a dump: whole or not at all, and never into a FIFO that would wait for a reader.
bool AppHarness::screenshot(const std::string& path, std::string& error) {
    auto& stage = m_app.stage();
    // With a device set, the picture has the device's width and height, and the stage is placed in
    // it by the device's fit; otherwise the stage is drawn at scale 1.
    auto image = m_device
                     ? renderFitted(stage,
                                    fitStage(m_device->fit, stage.stageWidth(), stage.stageHeight(),
                                             m_device->width, m_device->height),
                                    m_device->width, m_device->height)
                     : Renderer::renderToImage(stage, 1.0);
    const auto png = pngBytes(image.get());
    // Encoding comes before any writing, so a failure here leaves a file already at `path`
    // untouched.
    if (!png) {
        error = "the picture could not be encoded";
        return false;
    }
    return replacePlainFile(path, *png, error);
}

// The process's resident memory, for soak runs that compare it between rounds.
std::optional<double> AppHarness::residentBytes() {
    // The first two fields of statm are the total and the resident size in pages. 2560 resident
    // pages of 4096 bytes give 10485760. Where the file can't be read the result is empty, which
    // the dump shows as null.
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    if (!(statm >> pages >> resident))
        return std::nullopt;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE));
}

std::string AppHarness::dumpJson() {
    auto num = [](std::optional<double> v) {
        if (!v)
            return std::string("null");
        char buf[32];
        // Six significant digits: 10485760 is written as 1.04858e+07, still a valid JSON number.
        std::snprintf(buf, sizeof buf, "%.6g", *v);
        return std::string(buf);
    };
    std::string sounds = "[";
    if (m_probe) {
        bool first = true;
        for (const auto& s : m_probe->trackedSounds()) {
            if (!first)
                sounds += ",";
            first = false;
            sounds += jsonQuote(s);
        }
    }
    sounds += "]";
    std::string gameNumbers;
    // Each entry brings its own leading comma, so the object stays well formed when the game has
    // no number words.
    for (const auto& word : gameNumberWords())
        gameNumbers += "," + jsonQuote(word) + ":" + num(gameValue(word));
    return "{\"step\":" + num(gameValue("step")) + ",\"mainFrame\":" + num(gameValue("mainFrame")) +
           gameNumbers + ",\"volume\":" + num(gameValue("volume")) + ",\"sounds\":" + sounds +
           ",\"frame\":" + std::to_string(m_app.frameCount()) +
           ",\"residentBytes\":" + num(residentBytes()) +
           ",\"tree\":" + dumpTreeJson(m_app.stage()) + "}\n";
}

// An empty path means the root if one is set and still alive, else the stage's first child. Any
// other path starts at the stage, and each dotted segment is looked up below the node found before
// it; one miss makes the whole result null.
std::shared_ptr<DisplayObject> AppHarness::resolve(std::string_view path) const {
    auto& stage = m_app.stage();
    if (path.empty()) {
        if (auto root = m_root.lock())
            return root;
        return stage.numChildren() ? stage.getChildAt(0) : nullptr;
    }
    std::shared_ptr<DisplayObject> at = m_app.stagePtr();
    size_t start = 0;
    // For "a.b" the first pass takes "a" and sets start to 2, and the second takes "b" and stops.
    // Because of the <=, a trailing dot still yields one last, empty segment.
    while (start <= path.size()) {
        const size_t dot = path.find('.', start);
        const auto segment = path.substr(
            start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
        // A node that is not a container can end a path but not stand in the middle of it.
        auto* c = dynamic_cast<Container*>(at.get());
        if (!c)
            return nullptr;
        at = c->findDescendant(segment);
        if (!at)
            return nullptr;
        if (dot == std::string_view::npos)
            break;
        start = dot + 1;
    }
    return at;
}

// A path that leads nowhere returns the default NodeInfo rather than an error. The frame is filled
// in for clips alone, so other nodes leave it unset.
NodeInfo AppHarness::findPath(std::string_view path) {
    NodeInfo info;
    auto o = resolve(path);
    if (!o)
        return info;
    info.exists = true;
    info.stageBounds = o->getBounds(nullptr);
    info.visibleOnStage = o->visibleOnStage();
    if (auto* clip = dynamic_cast<Clip*>(o.get()))
        info.frame = clip->currentFrame();
    return info;
}

std::optional<double> AppHarness::gameValue(std::string_view name) {
    return m_probe ? m_probe->value(name) : std::nullopt;
}

std::vector<std::string> AppHarness::gameNumberWords() const {
    return m_probe ? m_probe->numberWords() : std::vector<std::string>{};
}

// Without a probe the answer is empty rather than false, so "not known" stays distinct from "not
// tracked".
std::optional<bool> AppHarness::soundTracked(std::string_view name) {
    return m_probe ? m_probe->soundTracked(name) : std::nullopt;
}

bool AppHarness::fileExists(std::string_view name) {
    const std::filesystem::path p = m_dataDir / std::filesystem::path(name);
    // The error_code overload keeps a file system error from throwing; it reads as "does not
    // exist".
    std::error_code ec;
    return std::filesystem::exists(p, ec);
}

// Surveys the stage afresh on each call, so targets taken before a frame step may no longer match
// the stage after it.
std::vector<PressTarget> AppHarness::pressTargets() {
    constexpr double kProbeSpacing = 4;
    std::vector<PressTarget> out;
    for (auto& area : surveyPressAreas(m_app.stage(), kProbeSpacing))
        out.push_back({std::move(area.path), area.bounds});
    return out;
}

std::string AppHarness::traceText() {
    return traceLog();
}

}  // namespace rt
