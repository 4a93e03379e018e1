#pragma once
// The app store this build serves ("playstore", "appstore", "samsung" or "amazon"), decided once
// from the device's manufacturer text and the name of the build's main content file. A named
// singleton, made on first use.
#include <memory>
#include <string>

#include "webgame/utils/RunStage.h"
#include "webgame/utils/Singleton.h"

namespace sudrovan {

class Market : public Singleton<Market>, public RunStage<Market> {
  public:
    static constexpr const char* PLAYSTORE = "playstore";
    static constexpr const char* APPSTORE = "appstore";
    static constexpr const char* SAMSUNG = "samsung";
    static constexpr const char* AMAZON = "amazon";

    // Decides for the device of the run's platform and this build's content file.
    static Market& getInstance();

    // The decision itself, for a given device text and content file name.
    Market(const std::string& manufacturer, const std::string& contentName);

    const std::string& getCurrentMarket() const { return m_target; }

  private:
    std::string m_target = PLAYSTORE;
};

}  // namespace sudrovan
