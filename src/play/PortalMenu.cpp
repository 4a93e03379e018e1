/*
 * Answers a context-menu request on the root with a panel drawn on its stage. `open` builds the
 * panel afresh and puts its listeners into `m_whileOpen`; `close` drops both together. An item's
 * click, a press outside, another request and the destructor all end a menu through `close`, which
 * may also be called when none is up.
 */
#include "play/PortalMenu.h"

#include <algorithm>

#include "runtime/display/Stage.h"
#include "runtime/events/EventTypes.h"
#include "webgame/utils/LabelMaker.h"

namespace sudrovan::play {

namespace {
constexpr double kItemWidth = 260;
constexpr double kItemHeight = 56;
}  // namespace

PortalMenu::PortalMenu(rt::DisplayObject& root, std::vector<Item> items)
    : m_root(root.weak_from_this()), m_items(std::move(items)) {
    m_onRequest = rt::listen(root, rt::events::CONTEXT_MENU, [this](rt::Event& e) {
        auto& p = static_cast<rt::PointerEvent&>(e);
        open(p.stageX(), p.stageY());
    });
}

PortalMenu::~PortalMenu() {
    close();
}

void PortalMenu::open(double x, double y) {
    close();
    auto root = m_root.lock();
    rt::Stage* stage = root ? root->stage() : nullptr;
    if (!stage || m_items.empty())
        return;
    m_panel = std::make_shared<rt::Container>();
    m_panel->setName("portalMenu");
    // The 12 is a margin of 6 above and below the items: one item gives 56 + 12 = 68, three give
    // 180.
    const double h = kItemHeight * double(m_items.size()) + 12;
    auto& g = m_panel->graphics();
    g.lineStyle(4, 0x2B2B3A);
    g.beginFill(0xFFF4C2);
    g.drawRoundRect(0, 0, kItemWidth + 12, h, 18);
    g.endFill();
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        auto item = std::make_shared<rt::Container>();
        item->setName("menuItem" + std::to_string(i + 1));
        item->graphics().beginFill(0xFFD84D);
        item->graphics().drawRoundRect(0, 0, kItemWidth, kItemHeight - 6, 12);
        item->addChild(makeLabel(m_items[i].caption, 26, 0x2B2B3A, {0, 8, kItemWidth, 40}));
        item->setPosition(6, 6 + kItemHeight * double(i));
        item->setButtonMode(true);
        item->setMouseChildren(false);
        m_whileOpen.listen(*item, rt::events::CLICK, [this, i](rt::Event& e) {
            e.stopPropagation();
            // Copied out before `close`, which clears the subscriptions and may destroy this very
            // closure; from then on only the local copy is used.
            auto select = m_items[i].select;
            close();
            if (select)
                select();
        });
        m_panel->addChild(item);
    }
    // Kept on the stage, however near its edge the request came.
    m_panel->setPosition(std::clamp(x, 0.0, std::max(0.0, stage->stageWidth() - kItemWidth - 12)),
                         std::clamp(y, 0.0, std::max(0.0, stage->stageHeight() - h)));
    stage->addChild(m_panel);
    m_whileOpen.listen(*stage, rt::events::MOUSE_DOWN, [this](rt::Event& e) {
        // A press inside the panel must leave it up, or the item would be gone before its click
        // could arrive.
        auto* target = dynamic_cast<rt::DisplayObject*>(e.target());
        if (m_panel && target && (target == m_panel.get() || m_panel->contains(*target)))
            return;
        close();
    });
}

void PortalMenu::close() {
    m_whileOpen.clear();
    // The panel may already have lost its parent, for instance when the stage's children were
    // removed.
    if (m_panel && m_panel->parent())
        m_panel->parent()->removeChild(*m_panel);
    m_panel.reset();
}

}  // namespace sudrovan::play
