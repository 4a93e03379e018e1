/*
 * Maps each name to a shared future, which add() fills at once and addRecipe() leaves to whoever
 * runs the recipe. With threads, a recipe waits in a queue until the worker or a lookup removes it
 * under the mutex, so it runs once. Without threads, it is a deferred future that runs on the
 * first lookup or makeNext(). The mutex does not cover the map, so adding must not overlap with
 * other calls that use the map; the worker never touches it.
 */
#include "runtime/audio/SoundLibrary.h"

#include <algorithm>
#include <chrono>
#include <utility>

#include "runtime/core/Threads.h"
#include "runtime/core/Trace.h"

namespace rt {

namespace {

std::shared_ptr<const SoundAsset> assetOf(const std::string& name,
                                          std::vector<std::int16_t> interleavedStereo) {
    // Five samples leave a remainder of 1, half a frame, and are refused. For a recipe the null
    // becomes the future's value, so its name stays taken.
    if (interleavedStereo.empty() || interleavedStereo.size() % SoundAsset::kChannels != 0) {
        trace("sound: '" + name + "' has no whole stereo frames; not added");
        return nullptr;
    }
    return std::make_shared<const SoundAsset>(name, std::move(interleavedStereo));
}

}  // namespace

SoundLibrary::~SoundLibrary() {
    {
        // Setting the flag under the lock keeps the worker from missing the wake-up between
        // testing its condition and going to sleep.
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_all();
    // The join comes before the loop below, which reads the queue without the lock.
    if (m_worker.joinable())
        m_worker.join();
    // Dropped recipes leave their names without a sound.
    for (Order& order : m_orders)
        order.promise.set_value(nullptr);
}

bool SoundLibrary::take(const std::string& name) {
    if (!has(name))
        return true;
    trace("sound: '" + name + "' is already in the library; the new one is ignored");
    return false;
}

bool SoundLibrary::add(const std::string& name, std::vector<std::int16_t> interleavedStereo) {
    if (!take(name))
        return false;
    auto asset = assetOf(name, std::move(interleavedStereo));
    // Leaving before the map changes keeps the name free for another try.
    if (!asset)
        return false;
    std::promise<std::shared_ptr<const SoundAsset>> made;
    made.set_value(std::move(asset));
    m_assets.emplace(name, made.get_future().share());
    return true;
}

bool SoundLibrary::addRecipe(const std::string& name, Recipe recipe) {
    if (!take(name))
        return false;
    if constexpr (!kThreadsAvailable) {
        // Made when first looked up, on the looking thread.
        m_assets.emplace(name,
                         std::async(std::launch::deferred, [name, recipe = std::move(recipe)] {
                             return assetOf(name, recipe());
                         }).share());
        m_unmade.push_back(name);
        return true;
    }
    Order order{name, std::move(recipe), {}};
    // The future is taken while the promise is still here; the order is moved into the queue next.
    m_assets.emplace(name, order.promise.get_future().share());
    {
        std::lock_guard lock(m_mutex);
        m_orders.push_back(std::move(order));
    }
    m_wake.notify_one();
    return true;
}

void SoundLibrary::startMaking() {
    if constexpr (kThreadsAvailable) {
        std::lock_guard lock(m_mutex);
        // A second start would assign over a running std::thread, which ends the program.
        if (m_started || m_stopping)
            return;
        m_started = true;
        m_worker = std::thread([this] { work(); });
    }
}

// A sound already made by a lookup still uses up one call, as its wait returns at once. With two
// names waiting, the first call returns true and the second false.
bool SoundLibrary::makeNext() {
    while (!m_unmade.empty()) {
        const auto it = m_assets.find(m_unmade.front());
        m_unmade.pop_front();
        if (it != m_assets.end()) {
            it->second.wait();  // a deferred recipe runs here, once
            break;
        }
    }
    return !m_unmade.empty();
}

void SoundLibrary::work() {
    for (;;) {
        Order order;
        {
            std::unique_lock lock(m_mutex);
            m_wake.wait(lock, [this] { return m_stopping || !m_orders.empty(); });
            // Stopping wins over waiting orders; the destructor settles those with null.
            if (m_stopping)
                return;
            order = std::move(m_orders.front());
            m_orders.pop_front();
        }
        // Runs outside the lock, so adding or looking up other sounds is not held up by a long
        // recipe.
        order.promise.set_value(assetOf(order.name, order.recipe()));
    }
}

bool SoundLibrary::makeHere(const std::string& name) const {
    Order order;
    {
        std::lock_guard lock(m_mutex);
        const auto it = std::find_if(m_orders.begin(), m_orders.end(),
                                     [&](const Order& o) { return o.name == name; });
        if (it == m_orders.end())
            return false;  // made, or being made by the worker
        // Taking the order out under the lock claims it: the worker can no longer pick it up.
        order = std::move(*it);
        m_orders.erase(it);
    }
    order.promise.set_value(assetOf(order.name, order.recipe()));
    return true;
}

std::shared_ptr<const SoundAsset> SoundLibrary::find(const std::string& name) const {
    const auto it = m_assets.find(name);
    if (it == m_assets.end())
        return nullptr;
    // A sound asked for before its turn is not kept waiting behind the others.
    if constexpr (kThreadsAvailable)
        if (it->second.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
            makeHere(name);
    // Returns at once for a made sound, waits if the worker is busy with it, and runs a deferred
    // recipe on this thread. Null also comes back for a recipe whose samples were refused.
    return it->second.get();
}

bool SoundLibrary::isMade(const std::string& name) const {
    const auto it = m_assets.find(name);
    // A deferred recipe reports deferred, not ready, so this stays false until something runs it.
    return it != m_assets.end() &&
           it->second.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

// Sorted by name, as the map holds them, and including names whose recipe gave no sound.
std::vector<std::string> SoundLibrary::names() const {
    std::vector<std::string> out;
    out.reserve(m_assets.size());
    for (const auto& [name, asset] : m_assets)
        out.push_back(name);
    return out;
}

}  // namespace rt
