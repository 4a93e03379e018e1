#pragma once
// The sounds of the application by name. A sound is either added made, or added as a recipe that
// a worker thread of the library makes in the order given, so that start-up does not wait for the
// synthesis; looking a sound up waits for it if it is not made yet. The application owns it;
// mixers look sounds up in it when asked to play one, so it outlives every mixer built on it.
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
    // Adds a sound that `recipe` makes later, on the library's worker thread. The name is taken
    // at once (refused if already taken); samples that turn out empty or with half a frame leave
    // the name without a sound, with a trace line.
    bool addRecipe(const std::string& name, Recipe recipe);
    // The sound, once made (waits for a recipe still being made); null for an unknown name.
    std::shared_ptr<const SoundAsset> find(const std::string& name) const;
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
    void work();

    std::map<std::string, Made> m_assets;
    std::mutex m_mutex;  // guards the orders and the stop flag
    std::condition_variable m_wake;
    std::deque<Order> m_orders;
    bool m_stopping = false;
    std::thread m_worker;              // started with the first recipe
    std::deque<std::string> m_unmade;  // without threads: recipes not made yet, in order given
};

}  // namespace rt
