#include "webgame/common/ShareObjectManager.h"

#include <charconv>
#include <cmath>

#include "runtime/core/Trace.h"
#include "webgame/DataVo.h"
#include "webgame/type/SaveType.h"

namespace sudrovan {

rt::KeyValueStore& ShareObjectManager::store() {
    rt::Stage* stage = runStage();
    const std::filesystem::path dir = stage ? stage->platform().dataDir : std::filesystem::path{};
    // The platform names the folder; a new folder (a new run in the same process) opens anew.
    if (!m_store || dir != m_storeDir) {
        m_store.reset();
        m_store = std::make_unique<rt::KeyValueStore>(dir, GAME_NAME);
        m_storeDir = dir;
    }
    return *m_store;
}

void ShareObjectManager::setShareData(const std::string& key, rt::StoreValue value) {
    store().set(key, std::move(value));
}

std::optional<rt::StoreValue> ShareObjectManager::getShareData(const std::string& key) {
    return store().get(key);
}

bool ShareObjectManager::deleteSharedData(const std::string& key) {
    auto& s = store();
    if (!s.get(key))
        return false;
    s.remove(key);
    return true;
}

std::string ShareObjectManager::valueText(const rt::StoreValue& value) {
    struct Visitor {
        std::string operator()(int64_t v) const { return std::to_string(v); }
        std::string operator()(double v) const {
            char buf[64];
            // Gives the shortest text that reads back to the same double: 3.0 becomes "3" and 0.1
            // becomes "0.1". That always fits the buffer.
            const auto r = std::to_chars(buf, buf + sizeof buf, v);
            return std::string(buf, r.ptr);
        }
        std::string operator()(const std::string& v) const { return v; }
        std::string operator()(bool v) const { return v ? "true" : "false"; }
    };
    return std::visit(Visitor{}, value);
}

std::optional<int64_t> ShareObjectManager::scoreNumber(const rt::StoreValue& value) {
    if (const auto* whole = std::get_if<int64_t>(&value))
        return *whole;
    // A real is cut to a whole number towards zero, as integer fields take numbers.
    if (const auto* real = std::get_if<double>(&value);
        real && std::isfinite(*real) && std::fabs(*real) < 9.2e18)
        return static_cast<int64_t>(*real);
    return std::nullopt;
}

std::string ShareObjectManager::scoreText() {
    return scoreText(DataVo::gameCoins);
}

std::string ShareObjectManager::scoreText(int coins) {
    const auto value = getShareData(SaveType::SCROE);
    std::optional<int64_t> score = value ? scoreNumber(*value) : std::nullopt;
    // Text or a flag under the score is not laid out: it may be of any length.
    if (value && !score && !m_badScoreReported) {
        m_badScoreReported = true;
        rt::trace(std::string("ShareObjectManager: the score under ") + SaveType::SCROE +
                  " is not a number; showing 0");
    }
    return std::to_string(score.value_or(0) + int64_t{coins});
}

}  // namespace sudrovan
