#pragma once
// The game's persisted store "Sudrovan" in the data folder of the run's platform; values keep
// their types.
// One instance per run; the store is opened on first use and kept open for the run.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "runtime/storage/KeyValueStore.h"
#include "webgame/utils/RunStage.h"
#include "webgame/utils/Singleton.h"

namespace sudrovan {

class ShareObjectManager : public Singleton<ShareObjectManager>,
                           public RunStage<ShareObjectManager> {
  public:
    static constexpr const char* GAME_NAME = "Sudrovan";

    // Sets the key and writes the store to disk at once.
    void setShareData(const std::string& key, rt::StoreValue value);
    // The stored value, or none when the key is absent.
    std::optional<rt::StoreValue> getShareData(const std::string& key);
    // Removes a present key (the disk learns of it with the next write); false when absent.
    bool deleteSharedData(const std::string& key);

    // The score as the washing steps show it: "0" when nothing is stored, or when what is stored
    // is not a number (logged once); with this game's coins (`DataVo::gameCoins`) added.
    std::string scoreText();
    std::string scoreText(int coins);
    // The whole number a stored score stands for; none for text, flags and reals out of range.
    static std::optional<int64_t> scoreNumber(const rt::StoreValue& value);
    static std::string valueText(const rt::StoreValue& value);

  private:
    friend class Singleton<ShareObjectManager>;
    ShareObjectManager() = default;
    rt::KeyValueStore& store();

    std::unique_ptr<rt::KeyValueStore> m_store;
    std::filesystem::path m_storeDir;
    bool m_badScoreReported = false;
};

}  // namespace sudrovan
