#pragma once
// The context menu the portal gives the root: where the platform offers one (a press of the
// secondary button), the game draws a small menu at the pointer with only its own items, the
// platform's built-in ones hidden. Choosing an item closes the menu and runs it; a press anywhere
// else closes it. Owned by the portal service; the menu's panel lives on the root's stage while up.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "runtime/display/Container.h"
#include "runtime/events/Subscription.h"

namespace sudrovan::play {

class PortalMenu {
  public:
    struct Item {
        std::string caption;
        std::function<void()> select;
    };

    PortalMenu(rt::DisplayObject& root, std::vector<Item> items);
    ~PortalMenu();
    PortalMenu(const PortalMenu&) = delete;
    PortalMenu& operator=(const PortalMenu&) = delete;

    // The panel while the menu is up, otherwise null.
    const std::shared_ptr<rt::Container>& panel() const { return m_panel; }
    void close();

  private:
    void open(double x, double y);

    std::weak_ptr<rt::DisplayObject> m_root;
    std::vector<Item> m_items;
    std::shared_ptr<rt::Container> m_panel;
    rt::Subscription m_onRequest;
    rt::SubscriptionSet m_whileOpen;
};

}  // namespace sudrovan::play
