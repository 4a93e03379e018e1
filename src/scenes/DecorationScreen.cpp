/*
 * Wires up the dress-up screen and turns presses into frame changes. setUp() first calls
 * distory(), so entering the frame again does not double the listeners, then finds the parts and
 * subscribes. A press in the list goes to onListPress(), which passes it on to onItem() or page().
 * The list's current frame is the state they share: it is the category, and so decides both the
 * layer to dress and the way of paging. onShow() lets go of everything and then moves the main
 * clip on.
 */
#include "scenes/DecorationScreen.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "app/Tool.h"
#include "runtime/display/Stage.h"
#include "runtime/events/EventTypes.h"
#include "scenes/DecorationTable.h"
#include "webgame/API.h"
#include "webgame/DataVo.h"
#include "webgame/common/FeedbackSound.h"
#include "webgame/common/GameType.h"
#include "webgame/common/MusicController.h"
#include "webgame/gameHelp/PressAnswer.h"

namespace sudrovan {

namespace {

const std::vector<std::string>& itemNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        for (int i = 1; i <= decoration::ITEM_COUNT; ++i)
            n.push_back("a" + std::to_string(i));
        return n;
    }();
    return names;
}

// N for "aN" with N in 1..16, else 0.
int itemNumber(std::string_view name) {
    if (name.size() < 2 || name[0] != 'a')
        return 0;
    int n = 0;
    const char* end = name.data() + name.size();
    // The number must fill the rest of the name and lie in range: "a12" gives 12, while "a12b",
    // "a0" and "a17" give 0.
    auto [rest, error] = std::from_chars(name.data() + 1, end, n);
    if (error != std::errc() || rest != end || n < 1 || n > decoration::ITEM_COUNT)
        return 0;
    return n;
}

// Between the two rest heights neither one matches, so page() refuses to turn while the page is on
// its way.
bool at(double y, double rest) {
    return std::abs(y - rest) < 1e-6;
}

void chime() {
    auto& music = MusicController::getInstance();
    music.stopSound("Dian");
    music.playSound("Dian", 1);
}

}  // namespace

DecorationScreen::~DecorationScreen() {
    distory();
}

std::shared_ptr<rt::DisplayObject> DecorationScreen::child(const char* name) const {
    return m_main ? m_main->part(name) : nullptr;
}

// The main clip is kept as a plain pointer, so distory() has to run before that clip goes.
void DecorationScreen::setUp(rt::Clip& main) {
    distory();
    m_main = &main;
    m_list = main.part<rt::Clip>("List");
    main.stop();
    m_currID = DataVo::petNo;
    m_row = &decoration::rowOf(m_currID);
    if (auto show = main.part<rt::Clip>("Show")) {
        // Turned to the vehicle's frame before "mc" is fetched, since the children of a clip
        // depend on its frame.
        show->gotoAndStop(m_currID);
        m_vehicle = show->part<rt::Container>("mc");
    }

    const rt::Listener hover = [](rt::Event&) {
        MusicController::getInstance().playSound("Do", 1);
    };
    for (const char* name : {"btnMore", "showBtn", "btnReset"})
        if (auto b = child(name))
            m_subs.listen(*b, rt::events::ROLL_OVER, hover);
    if (auto show = child("showBtn")) {
        m_subs.listen(*show, rt::events::CLICK, [this] { onShow(); });
        // Hidden for now; the timer at the end of this method brings it back.
        show->setVisible(false);
    }
    if (auto reset = child("btnReset"))
        m_subs.listen(*reset, rt::events::CLICK, [this] { onReset(); });
    if (auto more = child("btnMore"))
        m_subs.listen(*more, rt::events::CLICK,
                      [] { API::eventListener().send(GameType::MORE_GAME); });

    if (m_list) {
        m_list->setMouseEnabled(false);
        m_list->setButtonMode(true);
        // One listener on the list serves whichever page is showing, as presses on the children
        // are handled from here.
        m_subs.listen(*m_list, rt::events::MOUSE_DOWN, [this](rt::Event& e) { onListPress(e); });
    }
    for (int c = 1; c <= decoration::CATEGORY_COUNT; ++c)
        if (auto l = layer(c))
            l->gotoAndStop(decoration::EMPTY_FRAME);

    for (int k = 0; k < decoration::CATEGORY_COUNT; ++k)
        if (auto b = std::dynamic_pointer_cast<rt::Container>(
                child(("btn" + std::to_string(k)).c_str()))) {
            b->setButtonMode(true);
            // A strong reference in the button's own listener could keep the button alive through
            // itself.
            std::weak_ptr<rt::Container> weak = b;
            m_subs.listen(*b, rt::events::MOUSE_DOWN, [this, k, weak] {
                pressAnswer::squash(weak.lock());
                onCategory(k);
            });
        }

    Tool::removeEff();
    if (auto mc = itemPage()) {
        mc->setMouseEnabled(false);
        // In the first list the page's frame is chosen by vehicle, not by page number.
        if (m_list->currentFrame() == 1)
            mc->gotoAndStop(m_currID);
        Tool::setEff(mc, itemNames());
    }

    if (rt::Stage* stage = main.stage()) {
        std::weak_ptr<rt::DisplayObject> button = child("showBtn");
        // Kept in a member so that distory() can cancel it; a dropped handle would cancel the call
        // at once.
        m_showTimer = stage->scheduler().setTimeout(
            [button] {
                if (auto b = button.lock())
                    b->setVisible(true);
            },
            SHOW_DELAY_MS);
    }
}

// Runs from setUp(), onShow() and the destructor, so it must bear being called twice or before any
// setup. Resetting m_scroll stops a moving page where it is. The vehicle number and its row stay
// until the next setUp().
void DecorationScreen::distory() {
    m_showTimer.reset();
    m_scroll.reset();
    m_subs.clear();
    m_list.reset();
    m_vehicle.reset();
    m_main = nullptr;
}

std::shared_ptr<rt::Clip> DecorationScreen::itemPage() const {
    return m_list ? m_list->part<rt::Clip>("mc") : nullptr;
}

// Categories count from 1 and layers from 0, so category 2 is "LV1". The result is null without a
// vehicle or when that part is not a clip.
std::shared_ptr<rt::Clip> DecorationScreen::layer(int category) const {
    if (!m_vehicle)
        return nullptr;
    return std::dynamic_pointer_cast<rt::Clip>(
        m_vehicle->part("LV" + std::to_string(category - 1)));
}

void DecorationScreen::giveItemsEffect() {
    // The items of the page that went keep no effect: each page change releases them first.
    Tool::removeEff();
    // A list frame without its own "mc" has its items looked for in the list itself.
    if (auto mc = itemPage())
        Tool::setEff(mc, itemNames());
    else if (m_list)
        Tool::setEff(m_list, itemNames());
}

void DecorationScreen::onCategory(int k) {
    chime();
    if (auto tip = child(("tip" + std::to_string(k)).c_str()))
        tip->setVisible(false);
    if (!m_list)
        return;
    // Buttons count from 0 and list frames from 1: "btn1" opens frame 2, which onItem() then reads
    // as category 2.
    m_list->gotoAndStop(k + 1);
    if (auto mc = itemPage()) {
        mc->setMouseEnabled(false);
        if (k == 0) {
            mc->gotoAndStop(m_currID);
            // page() scrolls only from one of the two rest heights, so the page is put back on
            // one.
            mc->setY(SCROLL_TOP);
        } else {
            mc->gotoAndStop(1);
        }
    }
    giveItemsEffect();
}

void DecorationScreen::onListPress(rt::Event& event) {
    // The pressed child: the item or page button that holds the object under the pointer.
    auto* hit = dynamic_cast<rt::DisplayObject*>(event.target());
    // Climbs from the innermost object and acts on the first known name, so a press on art inside
    // an item counts for the item. Reaching the list itself does nothing.
    for (; hit && hit != m_list.get(); hit = hit->parent()) {
        const std::string& name = hit->name();
        if (name == "btnUp" || name == "btnDown") {
            const bool turned = page(name == "btnUp" ? -1 : +1);
            if (turned)
                pressAnswer::answer(hit->self(), FeedbackSound::PAGE);
            else
                pressAnswer::notYet(hit->self());
            return;
        }
        if (const int n = itemNumber(name)) {
            // Each list has its own pop, beside the rule's chime.
            const int list = std::clamp(m_list->currentFrame(), 1, 3);
            // Lists count from 1 and the pops from 0: list 3 takes POPS[2]. The clamp keeps the
            // index in range on any other frame.
            pressAnswer::answer(hit->self(), FeedbackSound::POPS[list - 1]);
            return onItem(n);
        }
    }
}

bool DecorationScreen::page(int step) {
    auto mc = itemPage();
    if (!mc)
        return false;
    switch (m_list->currentFrame()) {
        case 1:
            // The first list is one tall page that moves between two rests: "btnDown" at 103
            // scrolls to -280, and pressed again there it is refused.
            if (step < 0 && at(mc->y(), SCROLL_BOTTOM))
                scroll(SCROLL_TOP);
            else if (step > 0 && at(mc->y(), SCROLL_TOP))
                scroll(SCROLL_BOTTOM);
            else
                return false;
            return true;
        case 2: {
            // Effects come off while the old page's items are still in place, before the frame
            // turns.
            Tool::removeEff();
            const int pages = mc->totalFrames();
            // Wraps at both ends; adding the page count keeps the remainder from going negative.
            // With 4 pages, back from page 1 is (0 - 1 + 4) % 4 + 1 = 4, and on from page 4 is 1.
            const int next = (mc->currentFrame() - 1 + step + pages) % pages + 1;
            mc->gotoAndStop(next);
            Tool::setEff(mc, itemNames());
            return true;
        }
        default:
            return false;  // one page: nothing to turn
    }
}

void DecorationScreen::scroll(double to) {
    // The tween runs only while its handle is kept, and assigning a new one stops the scroll
    // before it.
    if (auto mc = itemPage(); mc && mc->stage())
        m_scroll = mc->stage()->tweens().to(mc, SCROLL_SECONDS, {{"y", to}});
}

void DecorationScreen::onItem(int item) {
    const int category = m_list->currentFrame();
    auto target = layer(category);
    chime();
    if (!target || !m_row)
        return;
    // The layer's own frame is the record of what is worn, so it goes into the rule: pressing the
    // item that is on turns the layer back to frame 1.
    target->gotoAndStop(
        decoration::pressedItemFrame(category, item, target->currentFrame(), *m_row));
}

void DecorationScreen::onReset() {
    for (int c = 1; c <= decoration::CATEGORY_COUNT; ++c)
        if (auto l = layer(c))
            l->gotoAndStop(decoration::EMPTY_FRAME);
}

void DecorationScreen::onShow() {
    // Copied first because distory() clears the member. The frame turns last, after the listeners
    // and timer of this screen are gone.
    rt::Clip* main = m_main;
    Tool::removeEff();
    distory();
    if (main)
        main->gotoAndStop(main->currentFrame() + 1);
}

}  // namespace sudrovan
