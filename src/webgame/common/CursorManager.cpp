/*
 * Swaps the hand item for the system cursor while the pointer is over a registered button. Both
 * sets hold weak pointers and share one hook per object, which carries the roll and removal
 * listeners. Adding to a set hooks the object, and the hook goes when the object is in neither
 * set, whether it was removed, cleared or taken off the stage. m_hidItem carries the state from
 * roll-over to roll-out.
 */
#include "webgame/common/CursorManager.h"

#include <algorithm>
#include <utility>

#include "runtime/display/Stage.h"
#include "runtime/events/EventTypes.h"

namespace sudrovan {

// The three listeners are made once and used by each hook. They capture this, which holds because
// the manager cannot be copied.
CursorManager::CursorManager() {
    // Roll events treat an object with its children as one area.
    m_onOver = [this] {
        if (auto item = m_handsItem.lock()) {
            m_hidItem = item->visible();
            item->setVisible(false);
            showCursor(true);
        }
    };
    // Only a hand item hidden on the way in comes back: one the scene hid itself (the wrench
    // while a bolt's own animation turns) stays hidden.
    m_onOut = [this] {
        if (auto item = m_handsItem.lock()) {
            // Reading and clearing the flag in one step lets a roll-over be undone once: a second
            // roll-out leaves an item alone that the scene has hidden since.
            if (std::exchange(m_hidItem, false))
                item->setVisible(true);
            showCursor(false);
        }
    };
    m_onRemoved = [this](rt::Event& e) {
        auto* object = dynamic_cast<rt::DisplayObject*>(e.currentTarget());
        // Acts on the object's own removal, not on an event that began at another object.
        if (!object || e.target() != e.currentTarget())
            return;
        remove(staticDic, *object);
        remove(dynamicDic, *object);
    };
}

void CursorManager::showCursor(bool visible) {
    if (rt::Stage* stage = runStage())
        stage->setCursorVisible(visible);
}

bool CursorManager::contains(const Set& set, const rt::DisplayObject& object) {
    // An expired entry locks to null, which equals no object's address, so it never matches.
    return std::any_of(set.begin(), set.end(),
                       [&](const auto& w) { return w.lock().get() == &object; });
}

bool CursorManager::isStatic(const rt::DisplayObject& object) const {
    return contains(staticDic, object);
}
bool CursorManager::isDynamic(const rt::DisplayObject& object) const {
    return contains(dynamicDic, object);
}

void CursorManager::add(Set& set, const std::shared_ptr<rt::DisplayObject>& object) {
    if (!object || contains(set, *object))
        return;
    set.push_back(object);
    hook(object);
}

void CursorManager::hook(const std::shared_ptr<rt::DisplayObject>& object) {
    std::erase_if(m_hooks, [](const Hook& h) { return h.object.expired(); });
    // A second hook would run m_onOver twice for one roll-over: the first run hides the item and
    // sets m_hidItem to true, the second finds it hidden and sets false, and roll-out would not
    // bring it back.
    for (const auto& h : m_hooks)
        if (h.object.lock() == object)
            return;
    Hook& h = m_hooks.emplace_back(Hook{object, {}});
    h.listening.listen(*object, rt::events::ROLL_OVER, m_onOver);
    h.listening.listen(*object, rt::events::ROLL_OUT, m_onOut);
    h.listening.listen(*object, rt::events::REMOVED_FROM_STAGE, m_onRemoved);
}

void CursorManager::unhookUnlessListed(rt::DisplayObject& object) {
    // An object still in the other set keeps its hook.
    if (contains(staticDic, object) || contains(dynamicDic, object))
        return;
    // Moved out first: taking the listeners off must not run into this list.
    std::vector<Hook> gone;
    for (auto& h : m_hooks)
        if (h.object.lock().get() == &object)
            gone.push_back(std::move(h));
    // A moved-from weak pointer is empty and so counts as expired, which drops the entries just
    // moved out. Their listeners end with the local list, after m_hooks is in order again.
    std::erase_if(m_hooks, [](const Hook& h) { return h.object.expired(); });
}

void CursorManager::remove(Set& set, const rt::DisplayObject& object) {
    const auto it = std::find_if(set.begin(), set.end(),
                                 [&](const auto& w) { return w.lock().get() == &object; });
    if (it == set.end())
        return;
    // Locked before the erase ends the iterator. The unhooking comes after it, since an object
    // still found in a set would keep its hook.
    auto held = it->lock();
    set.erase(it);
    if (held)
        unhookUnlessListed(*held);
}

void CursorManager::clear(Set& set) {
    // The set is emptied before the walk; otherwise each object would still be listed and stay
    // hooked. A button that is also in the other set keeps its hook.
    const Set entries = std::exchange(set, {});
    for (const auto& w : entries)
        if (auto object = w.lock())
            unhookUnlessListed(*object);
}

void CursorManager::addStatic(const std::shared_ptr<rt::DisplayObject>& object) {
    add(staticDic, object);
}
void CursorManager::addDynamic(const std::shared_ptr<rt::DisplayObject>& object) {
    add(dynamicDic, object);
}
void CursorManager::removeStatic(const std::shared_ptr<rt::DisplayObject>& object) {
    if (object)
        remove(staticDic, *object);
}
void CursorManager::removeDynamic(const std::shared_ptr<rt::DisplayObject>& object) {
    if (object)
        remove(dynamicDic, *object);
}
void CursorManager::clearAllStatic() {
    clear(staticDic);
}
void CursorManager::clearAllDynamic() {
    clear(dynamicDic);
}

void CursorManager::addHandsItem(const std::shared_ptr<rt::DisplayObject>& item) {
    // The flag belongs to the old item: kept, it would make the next roll-out show a new item that
    // the scene may have hidden. Setting the same item again leaves it as it is.
    if (m_handsItem.lock() != item)
        m_hidItem = false;
    m_handsItem = item;
    if (!item)
        showCursor(true);
}

}  // namespace sudrovan
