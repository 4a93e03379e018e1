#include "scenes/VehicleChooserClip.h"

#include <charconv>

#include "library/kit/vehicles/VehicleInfo.h"
#include "runtime/display/Stage.h"
#include "runtime/events/EventTypes.h"
#include "webgame/DataVo.h"
#include "webgame/common/FeedbackSound.h"
#include "webgame/gameHelp/PressAnswer.h"

namespace sudrovan {

VehicleChooserClip::VehicleChooserClip(std::shared_ptr<const rt::Timeline> timeline)
    : Clip(std::move(timeline)) {
    addFrameScript(0, [this] { start(); });
}

// Reads the digits after the "a" and takes them only if they run to the end of the name: "a3"
// gives 3, while "a3x", "a0" and "a" give 0, which onChoose treats as no item.
int VehicleChooserClip::itemNumber(std::string_view name) {
    if (name.size() < 2 || name[0] != 'a')
        return 0;
    int n = 0;
    const auto* end = name.data() + name.size();
    auto [rest, error] = std::from_chars(name.data() + 1, end, n);
    if (error != std::errc() || rest != end || n < 1 || n > kVehicleCount)
        return 0;
    return n;
}

void VehicleChooserClip::start() {
    stop();
    DataVo::petNo = 1;
    m_conter = part<rt::Container>("conter");
    m_show = part<rt::Clip>("Show");
    m_btnUp = part<rt::Container>("btnUp");
    m_btnDown = part<rt::Container>("btnDown");
    // Before any choice the preview shows the vehicle the game would go on with.
    if (m_show)
        m_show->gotoAndStop(DataVo::petNo);
    if (m_conter) {
        // Only one page of the strip shows; the art may leave the window out.
        if (auto window = getChildByName("stripMask"))
            m_conter->setMask(window);
        m_conter->setMouseEnabled(false);
        m_conter->setButtonMode(true);
        m_input.listen(*m_conter, rt::events::MOUSE_DOWN, [this](rt::Event& e) { onChoose(e); });
    }
    if (m_btnUp) {
        m_btnUp->setButtonMode(true);
        m_input.listen(*m_btnUp, rt::events::MOUSE_DOWN, [this] { onPageUp(); });
    }
    if (m_btnDown) {
        m_btnDown->setButtonMode(true);
        m_input.listen(*m_btnDown, rt::events::MOUSE_DOWN, [this] { onPageDown(); });
    }
}

void VehicleChooserClip::onChoose(rt::Event& event) {
    // The item is the strip's direct child that holds the pressed object.
    auto* hit = dynamic_cast<rt::DisplayObject*>(event.target());
    while (hit && hit->parent() && hit->parent() != m_conter.get())
        hit = hit->parent();
    if (!hit || hit->parent() != m_conter.get())
        return;
    if (const int n = itemNumber(hit->name())) {
        pressAnswer::answer(hit->self(), FeedbackSound::TAP);
        choose(n);
    }
}

void VehicleChooserClip::choose(int petNo) {
    DataVo::petNo = petNo;
    if (m_show)
        m_show->gotoAndStop(petNo);
    // The ring around the chosen badge is decoration: a strip without one still chooses.
    if (auto ring = m_conter ? m_conter->getChildByName("ring") : nullptr)
        if (auto item = m_conter->part("a" + std::to_string(petNo))) {
            ring->setPosition(item->x(), item->y());
            ring->setVisible(true);
        }
}

void VehicleChooserClip::onPageDown() {
    turnPage(m_btnDown, FIRST_PAGE_X, SECOND_PAGE_X);
}

void VehicleChooserClip::onPageUp() {
    turnPage(m_btnUp, SECOND_PAGE_X, FIRST_PAGE_X);
}

// An arrow that has no page to turn to says so gently.
void VehicleChooserClip::turnPage(const std::shared_ptr<rt::Container>& arrow, double from,
                                  double to) {
    if (!m_conter)
        return;
    if (m_conter->x() != from) {
        pressAnswer::notYet(arrow);
        return;
    }
    pressAnswer::answer(arrow, FeedbackSound::PAGE);
    moveStrip(to);
}

void VehicleChooserClip::moveStrip(double x) {
    if (rt::Stage* s = stage())
        m_page = s->tweens().to(m_conter, PAGE_SECONDS, {{"x", x}});
}

void VehicleChooserClip::distory() {
    m_input.clear();
    m_page.reset();
}

}  // namespace sudrovan
