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
    m->m_onStage =
        rt::listen(*m, rt::events::ADDED_TO_STAGE, [raw] { raw->m_singlePointer = true; });
    return m;
}

}  // namespace sudrovan
