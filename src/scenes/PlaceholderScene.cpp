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
    m_self = std::static_pointer_cast<PlaceholderScene>(shared_from_this());
    m_live = true;
    auto self = m_self;
    m_onNext = [self](rt::Event&) {
        if (auto s = self.lock())
            s->distory();
    };
    m_onSkip = m_onNext;
    // Taken away without its teardown (the navigator moved on): let go of the shared buttons.
    m_onRemoved = [self](rt::Event&) {
        if (auto s = self.lock())
            s->unhook();
    };
    addEventListener(rt::events::REMOVED_FROM_STAGE, m_onRemoved);
    m_next = m_ownButton ? getChildByName("btnNext") : mainChild("btnNext");
    if (!m_next)
        m_next = mainChild("nextBtn");
    m_skip = mainChild("skipBtn");
    // Nothing to do here: the task is complete at once.
    if (m_next) {
        m_next->setVisible(true);
        m_next->addEventListener(rt::events::CLICK, m_onNext);
    }
    if (m_skip) {
        m_skip->setVisible(true);
        m_skip->addEventListener(rt::events::CLICK, m_onSkip);
    }
}

void PlaceholderScene::unhook() {
    if (m_next)
        m_next->removeEventListener(rt::events::CLICK, m_onNext);
    if (m_skip)
        m_skip->removeEventListener(rt::events::CLICK, m_onSkip);
    m_next.reset();
    m_skip.reset();
}

void PlaceholderScene::distory() {
    if (!m_live)
        return;
    m_live = false;
    auto keep = m_self.lock();
    unhook();
    m_self.reset();
    API::eventListener().send(GameType::NEXT_GAME);
}

}  // namespace sudrovan
