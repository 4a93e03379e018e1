#pragma once
// The application's library: symbols by name, each a recipe that makes a fresh display object
// (a clip built from art and a timeline, optionally of a bound class that installs its frame
// scripts). Owned by the game for the whole run.
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "runtime/display/Clip.h"

namespace rt {

class SymbolLibrary {
  public:
    using Factory = std::function<std::shared_ptr<DisplayObject>()>;

    void define(std::string name, Factory factory);
    // A timeline symbol whose instances are of class `Bound` (a Clip taking the timeline).
    template <class Bound = Clip>
    void defineClip(std::shared_ptr<Timeline> timeline) {
        std::string name = timeline->symbolName;
        std::shared_ptr<const Timeline> shared = std::move(timeline);
        define(std::move(name), [shared] { return std::make_shared<Bound>(shared); });
    }

    bool has(std::string_view name) const;
    std::vector<std::string> names() const;
    // A new instance, or null with a log line when no such symbol exists.
    std::shared_ptr<DisplayObject> create(std::string_view name) const;
    template <class T>
    std::shared_ptr<T> createAs(std::string_view name) const {
        return std::dynamic_pointer_cast<T>(create(name));
    }
    // A recipe that makes an instance of `name` (for placements on other timelines).
    Factory maker(std::string name) const;

    // Work that makes a later first use cheaper (a symbol's timeline laid out ahead), done a
    // piece at a time while the game has frames to spare. A symbol must not rely on it: asked
    // for first, it does the same work on the spot.
    void addWarmUp(std::function<void()> piece) { m_warmUp.push_back(std::move(piece)); }
    // Does the next piece; false once none is left.
    bool warmUpNext();

  private:
    std::map<std::string, Factory, std::less<>> m_symbols;
    std::deque<std::function<void()>> m_warmUp;
};

}  // namespace rt
