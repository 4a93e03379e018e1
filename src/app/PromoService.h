#pragma once
// The game's own cross-promotion client: a full-screen more-games panel and a banner of the
// maker's other games, drawn by the game from the bundled list. Every page it opens asks the
// grown-up check first. While the panel is open it takes the back and menu keys before anyone
// else. Owned by the program's start-up.
#include <memory>
#include <vector>

#include "app/FreshPressGuard.h"
#include "app/PromoGames.h"
#include "runtime/art/ArtBuilder.h"
#include "runtime/events/Subscription.h"
#include "runtime/services/CrossPromotion.h"

namespace rt {
class Stage;
}

namespace sudrovan {

class GrownUpCheck;

class PromoService final : public rt::CrossPromotion {
  public:
    static constexpr int KEY_PRIORITY = 100;

    // `art`, when given, holds the games' pictures (appshell/games.svg, "game" + the icon's
    // name with a capital); without it a tile shows its colour and title only.
    PromoService(rt::Stage& stage, std::vector<PromoGame> games, rt::ArtFiles* art = nullptr);
    ~PromoService() override;

    void start(const std::string& gameKey) override;
    void showMoreGames(rt::Container& over) override;
    void showBanner(const rt::PromoBannerSpec& spec, rt::Container& into) override;
    void hide() override;
    bool moreGamesOpen() const override;

    const std::vector<PromoGame>& games() const { return m_games; }

  private:
    std::shared_ptr<rt::Container> tile(const PromoGame& game, double w, double h,
                                        const char* event);
    void ask(const PromoGame& game, const char* event);
    void openGame(const PromoGame& game, const char* event);
    void showList(rt::Container& over);
    void closePanel();
    void onKey(rt::Event& e);

    rt::Stage& m_stage;
    std::vector<PromoGame> m_games;
    bool m_started = false;
    std::shared_ptr<rt::Container> m_panel;
    FreshPressGuard m_panelFresh;
    std::weak_ptr<rt::Container> m_banner;
    std::weak_ptr<GrownUpCheck> m_check;
    rt::ArtFiles* m_art = nullptr;
    rt::Subscription m_onKey;
    // Taps on tiles and close buttons, some in containers that outlive the service.
    rt::SubscriptionSet m_taps;
};

}  // namespace sudrovan
