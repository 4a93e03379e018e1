#include "scenes/PlaceholderScene.h"

#include "runtime/application/Application.h"
#include "runtime/display/Shape.h"
#include "runtime/events/EventTypes.h"
#include "runtime/timeline/SymbolLibrary.h"
#include "webgame/API.h"
#include "webgame/common/GameType.h"
#include "webgame/utils/LabelMaker.h"

namespace sudrovan {

PlaceholderScene::PlaceholderScene(int step, std::string title, bool ownButton)
    : m_step(step), m_ownButton(ownButton) {
    auto panel = std::make_shared<rt::Shape>();
    auto& g = panel->graphics();
    g.beginFill(0xBFE8FF);
    g.drawRect(0, 0, 1280, 768);
    g.endFill();
    g.lineStyle(6, 0x2B2B3A);
    g.beginFill(0xFFF6D6);
    g.drawRoundRect(190, 150, 900, 420, 48);
    addChild(panel);
    addChild(makeLabel(std::to_string(step), 150, 0x2B2B3A, {140, 170, 1000, 240}));
    addChild(makeLabel(title, 48, 0x2B2B3A, {140, 430, 1000, 77}));
    if (m_ownButton)
        if (auto* app = rt::Application::current(); app && app->platform().library)
            if (auto btn = app->platform().library->create("BtnNext")) {
                btn->setName("btnNext");
                btn->setPosition(1160, 660);
                addChild(btn);
            }
    addFrameScript(0, [this] { start(); });
}

std::shared_ptr<rt::DisplayObject> PlaceholderScene::mainChild(const char* name) const {
    if (!parent())
        return nullptr;
    return parent()->getChildByName(name);
}

void PlaceholderScene::start() {
    m_live = true;
    // Taken away without its teardown (the navigator moved on): let go of the shared buttons.
    m_onRemoved = rt::listen(*this, rt::events::REMOVED_FROM_STAGE, [this] { unhook(); });
    auto next = m_ownButton ? getChildByName("btnNext") : mainChild("btnNext");
    if (!next)
        next = mainChild("nextBtn");
    // Nothing to do here: the task is complete at once.
    for (const auto& button : {next, mainChild("skipBtn")})
        if (button) {
            button->setVisible(true);
            m_buttons.listen(*button, rt::events::CLICK, [this] { distory(); });
        }
}

void PlaceholderScene::unhook() {
    m_buttons.clear();
}

void PlaceholderScene::distory() {
    if (!m_live)
        return;
    m_live = false;
    unhook();
    // The navigator may take this scene away during the send: nothing of it is used after.
    API::eventListener().send(GameType::NEXT_GAME);
}

}  // namespace sudrovan
