#pragma once
// Watches the live step for the root: the idle help towards the press that leads on, and when
// a step's work is done (its next button comes up) the celebration, with the tool taken out of
// the child's hand. Owned by the root from its start frame on; listens to the root's frames and
// to the stage's input while both live.
#include <cstdint>
#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include "runtime/display/Clip.h"
#include "runtime/events/Subscription.h"
#include "webgame/gameHelp/IdleHelp.h"

namespace sudrovan {

class GameMain;

class StepFeedback {
  public:
    static constexpr int COINS_PER_WASH = 9;  // the coins its gold effect throws

    explicit StepFeedback(GameMain& root);

    const IdleHelp& idleHelp() const { return m_idle; }

  private:
    void onFrame();
    void newScreen();
    std::shared_ptr<rt::DisplayObject> leadingPress();
    // The main clip's descendant of that name, as findDescendant gives it.
    std::shared_ptr<rt::DisplayObject> descendant(std::string_view name);
    void workDone();
    void onGold();
    void countCoins();
    void dropTool();

    GameMain& m_root;
    IdleHelp m_idle;
    int m_step = -1;
    int m_mainFrame = -1;
    bool m_nextShown = false;
    // Presses of this screen's leading objects already made: they lead no more.
    std::vector<std::weak_ptr<rt::DisplayObject>> m_pressed;
    // What the named look-ups of the main clip found (or not), kept while the tree keeps its
    // shape: walking the whole tree for each name every frame was a few per cent of the home
    // screen's time at rest.
    std::map<std::string_view, std::weak_ptr<rt::DisplayObject>> m_found;
    uint64_t m_foundVersion = 0;
    std::weak_ptr<rt::Container> m_lastDragged;
    long m_lastDragFrame = 0;  // when it was last seen held
    long m_frame = 0;
    rt::SubscriptionSet m_listening;
    // The coins the counter shows while it counts up to this game's.
    int m_shownCoins = 0;
    // The bus keeps its handlers for the run: the one of this object looks here first.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

}  // namespace sudrovan
