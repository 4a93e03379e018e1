/*
 * Puts up a full-screen panel of game tiles and a strip of banner tiles, and opens the address of
 * the game that is tapped. For the panel the grown-up check comes before the list, so its tiles
 * open at once; a banner tile brings up the check at its own tap, and both paths end in openGame.
 * The service holds the open panel itself but watches the check and the banner through weak
 * pointers, as the display tree keeps those two alive. While one check lives, no second one is
 * made.
 */
#include "app/PromoService.h"

#include <cctype>

#include "app/GrownUpCheck.h"
#include "app/ShellButtons.h"
#include "app/ShellText.h"
#include "runtime/core/Trace.h"
#include "runtime/display/Stage.h"
#include "runtime/events/EventTypes.h"
#include "runtime/services/UrlOpener.h"

namespace sudrovan {

namespace {

constexpr int kColumns = 3;

constexpr const char* kGamesArt = "appshell/games.svg";

// The game's picture, fitted into a box of `w` × `h` round (cx, cy); none when the art lacks it.
std::shared_ptr<rt::DisplayObject> picture(rt::ArtFiles* art, const std::string& icon, double cx,
                                           double cy, double w, double h) {
    if (!art || icon.empty())
        return nullptr;
    // The icon's first letter lands at index 4, right after "game": the icon "frog" gives
    // "gameFrog". An empty icon has been turned away above, so that index exists.
    std::string id = "game" + icon;
    id[4] = static_cast<char>(std::toupper(static_cast<unsigned char>(id[4])));
    const rt::ArtNode* node = art->part(kGamesArt, id);
    if (!node)
        return nullptr;
    auto p = rt::buildDisplay(*node);
    const rt::Rect b = p->getBounds(p.get());
    // The smaller ratio keeps the proportions and fits both sides: a 100 × 100 picture in a 237.6
    // × 140 box is scaled by 1.4. Sizes below 1 count as 1, so empty bounds cannot divide by zero.
    const double s = std::min(w / std::max(1.0, b.width), h / std::max(1.0, b.height));
    p->setScale(s);
    // The art need not start at its own origin, so the scaled centre of its bounds is taken off:
    // with b.x = 10 and b.width = 100 at scale 1.4, x becomes cx - 84.
    p->setPosition(cx - (b.x + b.width / 2) * s, cy - (b.y + b.height / 2) * s);
    return p;
}

}  // namespace

PromoService::PromoService(rt::Stage& stage, std::vector<PromoGame> games, rt::ArtFiles* art)
    : m_stage(stage), m_games(std::move(games)), m_art(art) {
    // The handler captures this; the subscription is kept in m_onKey, a member, so it goes with
    // the service.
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
    // m_panel stays set when someone else empties the container it was put into, so having a
    // parent is part of being open.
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
    if (auto p = picture(m_art, game.icon, w / 2, h * 0.4, w * 0.72, h * 0.56))
        t->addChild(p);
    t->addChild(shellLabel(game.title, std::max(12.0, w * 0.085), 0, h * 0.74, w));
    t->setButtonMode(true);
    // Picture and title are no targets of their own: a tap on either is a tap on the tile.
    t->setMouseChildren(false);
    // The handler needs a game of its own, as the reference may be gone by the time of the tap.
    // The event name is kept as a bare pointer, so callers must pass a constant that lasts.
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
    // The weak pointer locks as long as the earlier check is alive, so quick taps on several
    // banner tiles bring up one check, for the first game tapped.
    if (m_check.lock())
        return;
    // The empty last argument means that closing this check reports nothing; only the check before
    // the list sends CLOSED.
    auto check = GrownUpCheck::create(m_stage, [this, game, event] { openGame(game, event); }, {});
    m_check = check;
    m_stage.addChild(check);
}

void PromoService::openGame(const PromoGame& game, const char* event) {
    // The event goes out first, and also on a platform that has no opener.
    dispatchEvent(event);
    if (rt::UrlOpener* urls = m_stage.platform().urls)
        urls->open(game.url);
}

// The list is for grown-ups: the check comes first, and closing it counts as closing the list.
void PromoService::showMoreGames(rt::Container& over) {
    if (!m_started)
        rt::trace("more games: shown before the service was started");
    closePanel();
    if (m_check.lock())
        return;
    // The check may stay up longer than the container lives. Held weakly, a container that has
    // gone makes a passed check show no list.
    std::weak_ptr<rt::DisplayObject> where = over.self();
    auto check = GrownUpCheck::create(
        m_stage,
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
    // Centres the columns: on a stage 1280 wide they take 3 * 330 + 2 * 50 = 1090, which leaves 95
    // on the left.
    const double left = (w - (kColumns * tw + (kColumns - 1) * gap)) / 2;
    for (size_t i = 0; i < m_games.size() && i < 6; ++i) {
        auto t = tile(m_games[i], tw, th, rt::promo::GAME_CLICKED);
        t->setName("game" + std::to_string(i + 1));
        // Remainder and whole division give column and row: i = 4 stands in column 1, row 1, at x
        // = left + 380 and y = 150 + 290 = 440. The limit of six games makes two rows.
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
    m_panelFresh.arm(*m_panel, m_stage);
    rt::trace("more games: list open");
}

void PromoService::closePanel() {
    if (!m_panel)
        return;
    // m_panel is empty from here on, before any callback runs, so a listener of CLOSED that calls
    // hide() returns at the test above. The local pointer keeps the panel alive until the end of
    // this method.
    auto panel = std::move(m_panel);
    if (auto check = m_check.lock())
        check->cancel();
    // A panel already taken off by others is dropped without a CLOSED event from here.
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
    // Tiles are square and no taller than the strip. With a thumbnail size of 150 and a content
    // area of 700 × 120, size is 120, five tiles fit, and the gap is (700 - 600) / 4 = 25, so a
    // full row reaches both edges. A single tile has no gap to share out, hence the test before
    // the division.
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
    // The container given to showBanner owns the strip and may have dropped it already.
    if (auto b = m_banner.lock(); b && b->parent())
        b->parent()->removeChild(*b);
}

void PromoService::onKey(rt::Event& e) {
    auto* key = dynamic_cast<rt::KeyEvent*>(&e);
    // A check raised by a banner tile has no panel behind it, yet it must take the keys too. With
    // neither on screen, the key goes on to the other listeners.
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
