#include "webgame/common/ShareObjectManager.h"

#include <charconv>

#include "runtime/application/Application.h"
#include "webgame/DataVo.h"
#include "webgame/type/SaveType.h"

namespace sudrovan {

rt::KeyValueStore& ShareObjectManager::store() {
    auto* app = rt::Application::current();
    const std::filesystem::path dir = app ? app->platform().dataDir : std::filesystem::path{};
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
            const auto r = std::to_chars(buf, buf + sizeof buf, v);
            return std::string(buf, r.ptr);
        }
        std::string operator()(const std::string& v) const { return v; }
        std::string operator()(bool v) const { return v ? "true" : "false"; }
    };
    return std::visit(Visitor{}, value);
}

std::string ShareObjectManager::scoreText() {
    return scoreText(DataVo::gameCoins);
}

std::string ShareObjectManager::scoreText(int coins) {
    const auto value = getShareData(SaveType::SCROE);
    if (coins == 0)
        return value ? valueText(*value) : "0";
    const auto* stored = value ? std::get_if<int64_t>(&*value) : nullptr;
    return std::to_string((stored ? *stored : 0) + int64_t{coins});
}

}  // namespace sudrovan
