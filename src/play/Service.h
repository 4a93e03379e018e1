#pragma once
// The link to the maker's game portal: its more-games page, the maker's Facebook page and the
// portal's text page, opened in the browser behind the grown-up check. `init` adds the one-item
// context menu "Raziv Ovuvo", tags the more-games link for the campaign and reports one gameplay to
// the maker's tracking endpoint, whose XML answer may replace the links and brings two settings.
// Tells its listeners the outcome with `event`s. One service for the run (`getInstance`), on the
// stage the start-up hands over (`useStage`); nothing in this game calls `init`, so it hands out
// its default links.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "play/PortalMenu.h"
#include "runtime/events/EventDispatcher.h"
#include "runtime/net/WebClient.h"
#include "webgame/utils/RunStage.h"

namespace rt {
class DisplayObject;
class Event;
}  // namespace rt

namespace sudrovan::play {

class Service : public rt::EventDispatcher, public RunStage<Service> {
  public:
    static constexpr const char* MENU_CAPTION = "Raziv Ovuvo";
    static constexpr const char* REPORT_PATH = "/api/gameplay.php";
    static constexpr const char* LOCAL_WITH_FILE = "localWithFile";

    static Service& getInstance();
    // Ends the run's service (the program's end, or a test that starts afresh).
    static void resetInstance();
    // The tracking endpoint (scheme and host): the build's unless start-up gave another.
    static void setReportHost(std::string host);

    Service();
    ~Service() override;

    // What the runtime reports of where the content runs: the domain it runs under and its
    // security sandbox type. An installed application runs under "localhost" as "application".
    void setContentOrigin(std::string domain, std::string sandboxType);

    void init(rt::DisplayObject& root, const std::string& key, const std::string& id,
              const std::string& gameTitle, const std::string& test = "");

    bool isServiceAvaiable() const { return m_available; }
    int hide_more() const { return m_hideMore; }
    const std::string& getBtnLink() const { return m_moreLink; }
    const std::string& getFaceBookLink() const { return m_facebookLink; }
    const std::string& getTextLink() const { return m_textLink; }

    // The pointer event is not read; each opens its page after the grown-up check.
    void openLinkMore(rt::Event* event = nullptr);
    void openLinkFacebook(rt::Event* event = nullptr);
    void openLinkText(rt::Event* event = nullptr);

    // The report's address for these values, as `init` sends it.
    static std::string reportUrl(const std::string& host, const std::string& key,
                                 const std::string& id, long rand, const std::string& test);
    // The report's "rand" for a random fraction in [0, 1): 1 to 9999999.
    static long randFor(double fraction);
    const PortalMenu* menu() const { return m_menu.get(); }

  private:
    void send(const char* type);
    void onReport(const rt::WebResult& result);
    void applyAnswer(const std::string& xml);
    void open(const std::string& url, const char* windowName);

    std::string m_moreLink, m_facebookLink, m_textLink;
    bool m_available = true;
    int m_hideMore = 0;
    std::string m_domain = "localhost";
    std::string m_sandboxType = "application";
    std::unique_ptr<PortalMenu> m_menu;
    std::vector<rt::RequestHandle> m_requests;
};

// The title's percent-encoding as ECMAScript's encodeURIComponent writes it: letters, digits and
// - _ . ! ~ * ' ( ) stay; every other byte of its UTF-8 form becomes %XX.
std::string encodeURIComponent(std::string_view text);

}  // namespace sudrovan::play
