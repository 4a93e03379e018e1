#pragma once
// The sounds of the application by name. A sound is either added made, or added as a recipe that
// a worker thread of the library makes in the order given once told to start, so that start-up
// neither waits for the synthesis nor shares the processor with it before the first frame. Looking
// up a sound not made yet makes it on the spot (or waits for the worker already making it), so a
// sound asked for early still plays. The application owns it; mixers look sounds up in it when
// asked to play one, so it outlives every mixer built on it.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "runtime/audio/SoundAsset.h"

namespace rt {

class SoundLibrary {
  public:
    using Recipe = std::function<std::vector<std::int16_t>()>;

    SoundLibrary() = default;
    // Recipes not started yet are dropped; one being made is finished first.
    ~SoundLibrary();
    SoundLibrary(const SoundLibrary&) = delete;
    SoundLibrary& operator=(const SoundLibrary&) = delete;

    // Adds interleaved stereo samples under `name`. A second sound under the same name, an empty
    // sound or one with half a frame is refused with a trace line (the first one stays).
    bool add(const std::string& name, std::vector<std::int16_t> interleavedStereo);
    // Adds a sound that `recipe` makes later, on the library's worker thread once making has
    // started, or on the first thread that looks it up. The name is taken at once (refused if
    // already taken); samples that turn out empty or with half a frame leave the name without a
    // sound, with a trace line.
    bool addRecipe(const std::string& name, Recipe recipe);
    // Starts the worker on the recipes waiting, in the order they were added. Calling it again
    // does nothing; recipes added after it are made as they come.
    void startMaking();
    // The sound, made if it was not yet (on this thread, unless the worker is making it: then
    // this waits for it); null for an unknown name.
    std::shared_ptr<const SoundAsset> find(const std::string& name) const;
    // Whether the sound under `name` is made (without making it or waiting).
    bool isMade(const std::string& name) const;
    bool has(const std::string& name) const { return m_assets.count(name) != 0; }
    std::vector<std::string> names() const;
    // Where no thread makes the recipes (the browser), makes the next one not made yet, in the
    // order given: spare-time work, so that the frame that first plays a sound does not make it.
    // False once all are made, and wherever the worker makes them.
    bool makeNext();
    std::size_t size() const { return m_assets.size(); }

  private:
    using Made = std::shared_future<std::shared_ptr<const SoundAsset>>;
    struct Order {
        std::string name;
        Recipe recipe;
        std::promise<std::shared_ptr<const SoundAsset>> promise;
    };
    bool take(const std::string& name);
    // Makes the order for `name` on this thread if no one has started it; false if none waits.
    bool makeHere(const std::string& name) const;
    void work();

    std::map<std::string, Made> m_assets;
    mutable std::mutex m_mutex;  // guards the orders and the stop flag
    std::condition_variable m_wake;
    mutable std::deque<Order> m_orders;
    bool m_stopping = false;
    bool m_started = false;
    std::thread m_worker;              // started by startMaking()
    std::deque<std::string> m_unmade;  // without threads: recipes not made yet, in order given
};

}  // namespace rt
