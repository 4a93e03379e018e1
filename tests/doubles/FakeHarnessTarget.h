/*
 * Test code fills the public tables and flags, lets a harness drive the object through the
 * HarnessTarget interface, then checks the outcome through log() or the fields. Inputs, frames and
 * successful screenshots go into one event list, so their relative order can be checked too. The
 * queries read the tables at the time of the call, so the onFrame hook can change the answers in
 * the middle of a run.
 */
#pragma once
// A scripted stand-in for the game: records every input and frame, answers from tables.
#include <cstdio>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "runtime/platform/headless/HarnessTarget.h"

namespace rt::fakes {

class FakeHarnessTarget : public HarnessTarget {
  public:
    void addNode(const std::string& path, Rect bounds, bool visible = true,
                 std::optional<int> frame = std::nullopt) {
        nodes[path] = NodeInfo{true, bounds, visible, frame};
    }

    // Events joined by " | "; a run of frames shows as "frame*N".
    std::string log() const {
        // Only neighbouring frames are folded: two frames, a press at 10,20 and one more frame
        // give "frame*2 | down 10,20 | frame". Other events are listed singly even when they
        // repeat.
        std::string out;
        for (size_t i = 0; i < events.size();) {
            size_t run = 1;
            if (events[i] == "frame") {
                while (i + run < events.size() && events[i + run] == "frame")
                    ++run;
            }
            if (!out.empty())
                out += " | ";
            out += run > 1 ? "frame*" + std::to_string(run) : events[i];
            i += run;
        }
        return out;
    }

    // Only a move changes the reported position; a press or release at another point is logged but
    // leaves it as it was.
    void pointerMove(Point p) override {
        pointer = p;
        record("move", p);
    }
    void pointerDown(Point p) override { record("down", p); }
    void pointerUp(Point p) override { record("up", p); }
    Point pointerPosition() const override { return pointer; }
    void key(DeviceKey k) override {
        // Indexed by the enum's value, so the names must stay in DeviceKey's order and cover all
        // its values.
        static const char* const names[] = {"back", "menu", "search", "other"};
        events.push_back(std::string("key ") + names[static_cast<int>(k)]);
    }
    void deactivate() override { events.push_back("deactivate"); }
    void activate() override { events.push_back("activate"); }

    void advanceFrame() override {
        // The frame is counted and logged before the hook runs, so the hook sees it in
        // framesRun(), and whatever it records follows that frame in the log.
        ++frames;
        events.push_back("frame");
        if (onFrame)
            onFrame(*this);
    }
    long framesRun() const override { return frames; }
    bool gameEnded() const override { return ended; }
    double frameMilliseconds() const override { return 1000.0 / 24; }

    bool screenshot(const std::string& path, std::string& error) override {
        // A failed shot leaves no event, and a successful one only logs its path without writing a
        // file.
        if (!shotError.empty()) {
            error = shotError;
            return false;
        }
        events.push_back("shot " + path);
        return true;
    }
    std::string dumpJson() override { return json; }

    NodeInfo findPath(std::string_view path) override {
        const auto it = nodes.find(path);
        return it == nodes.end() ? NodeInfo{} : it->second;
    }
    std::optional<double> gameValue(std::string_view name) override {
        const auto it = values.find(name);
        if (it == values.end())
            return std::nullopt;
        return it->second;
    }
    std::optional<bool> soundTracked(std::string_view name) override {
        // No value means that sounds cannot be queried at all, which differs from false for a name
        // that is not in the set.
        if (!soundsAvailable)
            return std::nullopt;
        return sounds.count(std::string(name)) > 0;
    }
    std::vector<std::string> gameNumberWords() const override { return numberWords; }
    bool fileExists(std::string_view name) override { return files.count(std::string(name)) > 0; }
    std::string traceText() override { return trace; }
    bool pointerShown() const override { return cursorShown; }
    std::vector<PressTarget> pressTargets() override { return presses; }

    std::vector<std::string> events;
    std::vector<PressTarget> presses;
    // The transparent comparator lets find() take a string_view without building a string first.
    std::map<std::string, NodeInfo, std::less<>> nodes;
    std::map<std::string, double, std::less<>> values;
    std::vector<std::string> numberWords{"petNo"};  // registered as the car-wash game does
    std::set<std::string> sounds;
    bool soundsAvailable = true;
    std::set<std::string> files;
    std::string trace;
    std::string shotError;  // empty: the shot succeeds
    bool ended = false;     // the game has ended itself
    std::string json = "{}";
    std::function<void(FakeHarnessTarget&)> onFrame;
    Point pointer;
    bool cursorShown = true;
    long frames = 0;

  private:
    void record(const char* what, Point p) {
        char buf[96];
        // %g drops trailing zeros and keeps six significant digits: 12.50 is logged as 12.5, and
        // 1234.567 as 1234.57.
        std::snprintf(buf, sizeof buf, "%s %g,%g", what, p.x, p.y);
        events.push_back(buf);
    }
};

}  // namespace rt::fakes
