#pragma once
// Step of the home screen (main frame 1): waits for the intro "stepMC" to reach its last frame,
// then wires its play and more-games buttons. Play shows an interstitial first where the ad
// network works and asks for the next step once it is gone. Owned by the navigator.
#include <memory>

#include "runtime/display/Clip.h"
#include "runtime/events/Subscription.h"
#include "webgame/interfaces/HomeAdvert.h"
#include "webgame/interfaces/IGameStep.h"
#include "webgame/interfaces/IRootServices.h"

namespace sudrovan {

class HomeGameStep : public IGameStep {
  public:
    HomeGameStep();
    // `adverts` answers the ad network of the root the main clip belongs to.
    explicit HomeGameStep(HomeAdvertSource adverts);
    ~HomeGameStep() override;

    void play(std::shared_ptr<rt::Clip> main) override;
    void dispose() override;

    std::shared_ptr<rt::Clip> m_stepMC;

  private:
    void onIntroEnd();
    void onPlay();
    void onPlayNow();
    void onMoreGame();
    std::shared_ptr<IRootServices> root() const;
    std::shared_ptr<HomeAdvert> advert() const;
    // Drops the advert listeners; true when they were still there.
    bool stopListeningToAdvert();

    HomeAdvertSource m_adverts;
    std::weak_ptr<rt::Clip> m_main;
    std::shared_ptr<HomeAdvert> m_listenedAdvert;
    std::shared_ptr<rt::DisplayObject> m_btnPlay;
    std::shared_ptr<rt::DisplayObject> m_btnMoreGame;
    // The buttons' taps end with dispose; their hover sound lasts as long as the step.
    rt::SubscriptionSet m_clicks;
    rt::SubscriptionSet m_hovers;
    rt::SubscriptionSet m_advertEnd;
};

}  // namespace sudrovan
