#include "app/PromoService.h"

#include "app/GrownUpCheck.h"
#include "app/ShellButtons.h"
#include "app/ShellText.h"
#include "runtime/application/Application.h"
#include "runtime/core/Trace.h"
#include "runtime/display/Stage.h"
#include "runtime/events/EventTypes.h"
#include "runtime/services/UrlOpener.h"

namespace sudrovan {

namespace {

constexpr int kColumns = 3;

// A simple pictogram per game, in white on the tile's colour.
void drawIcon(rt::Graphics& g, const std::string& icon, double cx, double cy, double r) {
    g.lineStyle(std::max(2.0, r * 0.08), 0x2B2B3A);
    g.beginFill(0xFFFFFF);
    if (icon == "rocket") {
        g.moveTo(cx, cy - r);
        g.lineTo(cx + r * 0.45, cy + r * 0.5);
        g.lineTo(cx - r * 0.45, cy + r * 0.5);
        g.closePath();
    } else if (icon == "tractor") {
        // A cab on a low body, a big back wheel and a small front one.
        g.drawRoundRect(cx - r * 0.9, cy - r * 0.1, r * 1.8, r * 0.5, r * 0.15);
        g.drawRoundRect(cx - r * 0.75, cy - r * 0.75, r * 0.7, r * 0.7, r * 0.12);
        g.endFill();
        g.beginFill(0x5B6170);
        g.drawCircle(cx - r * 0.45, cy + r * 0.45, r * 0.42);
        g.drawCircle(cx + r * 0.6, cy + r * 0.55, r * 0.28);
    } else if (icon == "train") {
        // An engine with a chimney, a cab and three small wheels on a rail.
        g.drawRoundRect(cx - r * 0.9, cy - r * 0.3, r * 1.3, r * 0.65, r * 0.15);
        g.drawRoundRect(cx + r * 0.35, cy - r * 0.8, r * 0.55, r * 1.15, r * 0.12);
        g.drawRect(cx - r * 0.7, cy - r * 0.75, r * 0.25, r * 0.45);
        g.endFill();
        g.beginFill(0x5B6170);
        g.drawRect(cx - r, cy + r * 0.72, r * 2, r * 0.08);
        for (int i = 0; i < 3; ++i)
            g.drawCircle(cx - r * 0.55 + i * r * 0.6, cy + r * 0.5, r * 0.22);
    } else if (icon == "flower") {
        for (int i = 0; i < 5; ++i) {
            const double a = i * 2 * M_PI / 5;
            g.drawCircle(cx + std::cos(a) * r * 0.5, cy + std::sin(a) * r * 0.5, r * 0.35);
        }
        g.endFill();
        g.beginFill(0xFFD84D);
        g.drawCircle(cx, cy, r * 0.3);
    } else if (icon == "cake") {
        g.drawRoundRect(cx - r * 0.8, cy - r * 0.2, r * 1.6, r * 0.8, r * 0.15);
        g.endFill();
        g.beginFill(0xFF8A80);
        g.drawCircle(cx, cy - r * 0.45, r * 0.25);
    } else {
        g.drawCircle(cx, cy, r * 0.7);
        g.endFill();
        g.beginFill(0x2B2B3A);
        g.drawCircle(cx - r * 0.25, cy - r * 0.1, r * 0.1);
        g.drawCircle(cx + r * 0.25, cy - r * 0.1, r * 0.1);
    }
    g.endFill();
}

}  // namespace

PromoService::PromoService(rt::Stage& stage, std::vector<PromoGame> games)
    : m_stage(stage), m_games(std::move(games)) {
    m_onKey = rt::listen(m_stage, rt::events::KEY_DOWN, [this](rt::Event& e) { onKey(e); },
                         {.priority = KEY_PRIORITY});
}

PromoService::~PromoService() {
    // An open check may sit in a container that outlives the service: it must not pass.
    if (auto check = m_check.lock())
        check->dismiss();
}

void PromoService::start(const std::string& gameKey) {
    m_started = true;
    rt::trace("more games: started for game " + gameKey.substr(0, 8) + "…, " +
              std::to_string(m_games.size()) + " games listed");
}

bool PromoService::moreGamesOpen() const {
    return m_panel && m_panel->parent();
}

std::shared_ptr<rt::Container> PromoService::tile(const PromoGame& game, double w, double h,
                                                  const char* event) {
    auto t = std::make_shared<rt::Container>();
    auto& g = t->graphics();
    g.lineStyle(std::max(3.0, w * 0.02), 0x2B2B3A);
    g.beginFill(game.colour);
    g.drawRoundRect(0, 0, w, h, w * 0.14);
    g.endFill();
    drawIcon(g, game.icon, w / 2, h * 0.4, std::min(w, h) * 0.26);
    t->addChild(shellLabel(game.title, std::max(12.0, w * 0.085), 0, h * 0.74, w));
    t->setButtonMode(true);
    t->setMouseChildren(false);
    const PromoGame copy = game;
    m_taps.listen(*t, rt::events::CLICK, [this, copy, event](rt::Event& e) {
        e.stopPropagation();
        // The list is reached through the check already; a banner tile asks it now.
        if (std::string_view(event) == rt::promo::GAME_CLICKED)
            openGame(copy, event);
        else
            ask(copy, event);
    });
    return t;
}

void PromoService::ask(const PromoGame& game, const char* event) {
    if (m_check.lock())
        return;
    auto check = GrownUpCheck::create(m_stage.stageWidth(), m_stage.stageHeight(),
                                      [this, game, event] { openGame(game, event); }, {});
    m_check = check;
    m_stage.addChild(check);
}

void PromoService::openGame(const PromoGame& game, const char* event) {
    dispatchEvent(event);
    if (auto* app = rt::Application::current(); app && app->platform().urls)
        app->platform().urls->open(game.url);
}

// The list is for grown-ups: the check comes first, and closing it counts as closing the list.
void PromoService::showMoreGames(rt::Container& over) {
    if (!m_started)
        rt::trace("more games: shown before the service was started");
    closePanel();
    if (m_check.lock())
        return;
    std::weak_ptr<rt::DisplayObject> where = over.self();
    auto check = GrownUpCheck::create(
        m_stage.stageWidth(), m_stage.stageHeight(),
        [this, where] {
            if (auto o = std::dynamic_pointer_cast<rt::Container>(where.lock()))
                showList(*o);
        },
        [this] { dispatchEvent(rt::promo::CLOSED); });
    m_check = check;
    m_stage.addChild(check);
}

void PromoService::showList(rt::Container& over) {
    const double w = m_stage.stageWidth(), h = m_stage.stageHeight();
    m_panel = std::make_shared<rt::Container>();
    m_panel->setName("moreGames");
    auto& g = m_panel->graphics();
    g.beginFill(0x8FD3FF);
    g.drawRect(0, 0, w, h);
    g.endFill();
    g.beginFill(0xFFFFFF, 0.6);
    g.drawEllipse(120, 40, 260, 70);
    g.drawEllipse(w - 420, 70, 300, 80);
    g.endFill();
    m_panel->addChild(shellLabel("More games", 56, 0, 30, w));
    const double tw = 330, th = 250, gap = 50;
    const double left = (w - (kColumns * tw + (kColumns - 1) * gap)) / 2;
    for (size_t i = 0; i < m_games.size() && i < 6; ++i) {
        auto t = tile(m_games[i], tw, th, rt::promo::GAME_CLICKED);
        t->setName("game" + std::to_string(i + 1));
        t->setPosition(left + (i % kColumns) * (tw + gap), 150 + (i / kColumns) * (th + 40));
        m_panel->addChild(t);
    }
    if (m_games.empty())
        m_panel->addChild(shellLabel("No games to show", 40, 0, h / 2 - 30, w));
    // Top left: no button that opens this panel stands there, so a double tap on an opener
    // cannot close it again.
    auto close = makeCloseButton("moreClose", 52);
    close->setPosition(90, 80);
    m_taps.listen(*close, rt::events::CLICK, [this](rt::Event& e) {
        e.stopPropagation();
        closePanel();
    });
    m_panel->addChild(close);
    over.addChild(m_panel);
    m_panelFresh.arm(*m_panel);
    rt::trace("more games: list open");
}

void PromoService::closePanel() {
    if (!m_panel)
        return;
    auto panel = std::move(m_panel);
    if (auto check = m_check.lock())
        check->cancel();
    if (!panel->parent())
        return;
    panel->parent()->removeChild(*panel);
    rt::trace("more games: list closed");
    dispatchEvent(rt::promo::CLOSED);
}

void PromoService::showBanner(const rt::PromoBannerSpec& spec, rt::Container& into) {
    into.removeChildren();
    if (m_games.empty())
        return;
    auto banner = std::make_shared<rt::Container>();
    banner->setName("promoStrip");
    banner->setPosition(spec.area.x + spec.content.x, spec.area.y + spec.content.y);
    const double size = std::min(spec.thumbnailSize, spec.content.height);
    const int fit = std::max(1, int(spec.content.width / size));
    const double gap = fit > 1 ? (spec.content.width - fit * size) / (fit - 1) : 0;
    for (int i = 0; i < fit && i < int(m_games.size()); ++i) {
        auto t = tile(m_games[i], size, size, rt::promo::BANNER_CLICKED);
        t->setName("promo" + std::to_string(i + 1));
        t->setPosition(i * (size + gap), (spec.content.height - size) / 2);
        banner->addChild(t);
    }
    into.addChild(banner);
    m_banner = banner;
}

void PromoService::hide() {
    closePanel();
    if (auto b = m_banner.lock(); b && b->parent())
        b->parent()->removeChild(*b);
}

void PromoService::onKey(rt::Event& e) {
    auto* key = dynamic_cast<rt::KeyEvent*>(&e);
    if (!key || (!moreGamesOpen() && !m_check.lock()))
        return;
    if (key->key() != rt::KeyKind::Back && key->key() != rt::KeyKind::Menu)
        return;
    e.stopImmediatePropagation();
    if (key->key() == rt::KeyKind::Back)
        e.preventDefault();
    // The check goes first; the next key closes the list.
    if (auto check = m_check.lock())
        check->cancel();
    else
        closePanel();
}

}  // namespace sudrovan
