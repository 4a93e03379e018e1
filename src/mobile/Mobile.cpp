#include "mobile/Mobile.h"

#include "runtime/events/EventTypes.h"

namespace sudrovan {

std::weak_ptr<Mobile> Mobile::INS;

std::shared_ptr<Mobile> Mobile::create() {
    auto m = std::shared_ptr<Mobile>(new Mobile());
    INS = m;
    Mobile* raw = m.get();
    // Our platform layers already merge touch and mouse into one pointer; the flag records that
    // the game asked for exactly that mode.
    m->m_onStage = [raw](rt::Event&) { raw->m_singlePointer = true; };
    m->addEventListener(rt::events::ADDED_TO_STAGE, m->m_onStage);
    return m;
}

}  // namespace sudrovan
