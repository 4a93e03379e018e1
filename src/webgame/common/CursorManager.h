#pragma once
// Hides the hand item (the tool that follows the pointer) and shows the system cursor while the
// pointer is over a registered button, so buttons stay usable while a tool is held. Two sets:
// static (controls of the whole run) and dynamic (the current step's). One instance per run;
// the sets do not keep their objects alive.
#include <memory>
#include <vector>

#include "runtime/display/DisplayObject.h"
#include "runtime/events/Subscription.h"
#include "webgame/utils/RunStage.h"
#include "webgame/utils/Singleton.h"

namespace sudrovan {

class CursorManager : public Singleton<CursorManager>, public RunStage<CursorManager> {
  public:
    ~CursorManager() = default;
    CursorManager(const CursorManager&) = delete;
    CursorManager& operator=(const CursorManager&) = delete;

    void addStatic(const std::shared_ptr<rt::DisplayObject>& object);
    void addDynamic(const std::shared_ptr<rt::DisplayObject>& object);
    void removeStatic(const std::shared_ptr<rt::DisplayObject>& object);
    void removeDynamic(const std::shared_ptr<rt::DisplayObject>& object);
    void clearAllStatic();
    void clearAllDynamic();
    // The new hand item; none also shows the system cursor.
    void addHandsItem(const std::shared_ptr<rt::DisplayObject>& item);
    std::shared_ptr<rt::DisplayObject> handsItem() const { return m_handsItem.lock(); }

    bool isStatic(const rt::DisplayObject& object) const;
    bool isDynamic(const rt::DisplayObject& object) const;

  private:
    friend class Singleton<CursorManager>;
    using Set = std::vector<std::weak_ptr<rt::DisplayObject>>;
    CursorManager();
    void add(Set& set, const std::shared_ptr<rt::DisplayObject>& object);
    void remove(Set& set, const rt::DisplayObject& object);
    void clear(Set& set);
    void hook(const std::shared_ptr<rt::DisplayObject>& object);
    void unhookUnlessListed(rt::DisplayObject& object);
    static bool contains(const Set& set, const rt::DisplayObject& object);
    static void showCursor(bool visible);

    std::weak_ptr<rt::DisplayObject> m_handsItem;
    bool m_hidItem = false;  // the hand item was shown when the pointer came onto a button
    Set staticDic;
    Set dynamicDic;
    // One hook per object, shared by both sets.
    struct Hook {
        std::weak_ptr<rt::DisplayObject> object;
        rt::SubscriptionSet listening;
    };
    std::vector<Hook> m_hooks;
    rt::Listener m_onOver;
    rt::Listener m_onOut;
    rt::Listener m_onRemoved;
};

}  // namespace sudrovan
