/*
 * Checks how the portal service writes its report address, what it takes from the XML answer,
 * which events it sends and how its links open. The first tests call plain functions and the event
 * class; the rest run the service against a local HTTP server, with a URL opener that records
 * addresses. A page is set on the server, `init` sends the report, and `settle` waits for the
 * transfer and drains the main queue, after which the getters and the list of heard events show
 * the outcome. The service is one shared instance, so the fixture resets it around each test and
 * attaches its listeners after the reset.
 */
#include "play/Service.h"

#include <gtest/gtest.h>

#include "fixtures/GrownUpAnswers.h"

#include <chrono>
#include <thread>

#include "app/AppShellConfig.h"
#include "app/GrownUpCheck.h"
#include "doubles/GameApplication.h"
#include "fixtures/LocalHttpServer.h"
#include "fixtures/QuietTrace.h"
#include "play/events/event.h"
#include "runtime/application/Application.h"
#include "runtime/core/Trace.h"
#include "runtime/display/Stage.h"
#include "runtime/net/WebClient.h"
#include "runtime/services/UrlOpener.h"

namespace sudrovan::play {
namespace {

using namespace std::chrono_literals;

struct EncodeCase {
    const char* title;
    const char* encoded;
};

class TitleEncoding : public ::testing::TestWithParam<EncodeCase> {};

TEST_P(TitleEncoding, AsEncodeURIComponentWritesIt) {
    EXPECT_EQ(encodeURIComponent(GetParam().title), GetParam().encoded);
}

// Letters and the marks in the third case stay as they are; everything else is escaped byte by
// byte from its UTF-8 form. U+010C, for example, is the two bytes C4 8C and becomes `%C4%8C`,
// while the last character of that title takes four bytes and so four escapes.
INSTANTIATE_TEST_SUITE_P(
    Service, TitleEncoding,
    ::testing::Values(EncodeCase{"Sudrovan", "Sudrovan"}, EncodeCase{"Car Wash!", "Car%20Wash!"},
                      EncodeCase{"-_.!~*'()", "-_.!~*'()"},
                      EncodeCase{"a&b=c/d?e#f+g,h;i:j@k$",
                                 "a%26b%3Dc%2Fd%3Fe%23f%2Bg%2Ch%3Bi%3Aj%40k%24"},
                      EncodeCase{"\u010Cist\u00FD v\u016Fz \U0001F697",
                                 "%C4%8Cist%C3%BD%20v%C5%AFz%20%F0%9F%9A%97"},
                      EncodeCase{"50% \"off\"", "50%25%20%22off%22"}));

TEST(Service, TheReportQueryKeepsItsOrderAndLeavesAnEmptyTestOut) {
    // An empty last argument drops the whole parameter, name included, rather than leaving
    // `&test=` at the end.
    EXPECT_EQ(Service::reportUrl("https://t.example", "k3y", "42", 17, ""),
              "https://t.example/api/gameplay.php?key=k3y&id=42&rand=17");
    EXPECT_EQ(Service::reportUrl("https://t.example", "k3y", "42", 17, "1"),
              "https://t.example/api/gameplay.php?key=k3y&id=42&rand=17&test=1");
}

TEST(Service, RandRunsFromOneToNineMillionNineHundredNinetyNineThousandNineHundredNinetyNine) {
    EXPECT_EQ(Service::randFor(0), 1);
    // Agrees with scaling by 9,999,999, cutting off the fraction and adding 1: 4,999,999.5 becomes
    // 4,999,999 and then 5,000,000.
    EXPECT_EQ(Service::randFor(0.5), 5000000);
    // The largest double below 1, the top of a random fraction's range. It must still give seven
    // digits and not 10,000,000.
    EXPECT_EQ(Service::randFor(std::nextafter(1.0, 0.0)), 9999999);
}

TEST(Service, EventCopiesItselfAndNamesItsFields) {
    // The two flags differ, so a copy that swapped them would be noticed. The phase in the text is
    // 0 because the event has not been dispatched.
    event e(event::SERVICE_READY, true, false);
    const auto copy = e.clone();
    EXPECT_EQ(copy->type(), "service ready");
    EXPECT_TRUE(copy->bubbles());
    EXPECT_FALSE(copy->cancelable());
    EXPECT_EQ(copy->toString(),
              "[event type=\"service ready\" bubbles=true cancelable=false eventPhase=0]");
    EXPECT_EQ(std::string(event::SERVICE_ERROR), "service error");
    EXPECT_EQ(std::string(event::NETWORK_ERROR), "network error");
}

// Member order matters: `web` is built on the main queue of `app`, so `app` has to come first, and
// it is then also destroyed after `web`.
class Portal : public ::testing::Test {
  public:
    rt::testing::QuietTrace quiet;
    GameApplication app;
    rt::WebClient web{app.mainQueue()};
    rt::UrlOpener urls{rt::UrlOpener::Mode::Record};
    rt::testing::LocalHttpServer server;
    std::shared_ptr<rt::Container> root = std::make_shared<rt::Container>();
    std::vector<std::string> heard;
    rt::Subscription onReady, onError;

    Portal() {
        app.platform().web = &web;
        app.platform().urls = &urls;
        // Gives the root a drawn area of 1280 by 768, the same size the context menu test expects
        // the menu to keep within.
        root->graphics().beginFill(0x8FD3FF);
        root->graphics().drawRect(0, 0, 1280, 768);
        app.stage().addChild(root);
        // The reset comes before `listen()`, so the listeners are attached to the fresh instance
        // and not to the one being dropped.
        Service::resetInstance();
        // An empty path gives just the server's base address; the service adds the report path to
        // it.
        Service::setReportHost(server.url(""));
        listen();
    }
    ~Portal() override {
        // The callbacks capture this fixture, so they are detached before the service is reset and
        // before the fixture's members go away.
        onReady.reset();
        onError.reset();
        Service::resetInstance();
        // The host is set through a static function and would otherwise still point at this test's
        // server in later tests.
        Service::setReportHost(config::PORTAL_REPORT_HOST);
    }
    Service& service() { return Service::getInstance(); }
    void listen() {
        onReady = rt::listen(service(), event::SERVICE_READY, [this] { heard.push_back("ready"); });
        onError = rt::listen(service(), event::SERVICE_ERROR, [this] { heard.push_back("error"); });
    }
    // Waits at most 5 s for the transfers to end, pauses briefly so that a result just finished
    // can reach the queue, then runs the queued work on this thread. A time-out does not fail by
    // itself; the expectations that follow do.
    void settle() {
        const auto deadline = std::chrono::steady_clock::now() + 5s;
        while (web.inFlight() > 0 && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(1ms);
        std::this_thread::sleep_for(5ms);
        app.mainQueue().drain();
    }
    void answer(const std::string& xml) {
        // The page has to be in place before `init`, since `init` is what sends the report.
        server.page(Service::REPORT_PATH, xml);
        service().init(*root, "K", "7", "Sudrovan");
        settle();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            app.runFrame(app.frameMilliseconds());
    }
    void passCheck() { testing::answerGrownUpCheck(app); }
};

TEST_F(Portal, WithoutInitOnlyTheDefaultLinksAndNoMenu) {
    EXPECT_EQ(service().getBtnLink(), config::PORTAL_MORE_URL);
    EXPECT_EQ(service().getFaceBookLink(), config::PORTAL_FACEBOOK_URL);
    EXPECT_EQ(service().getTextLink(), config::PORTAL_TEXT_URL);
    EXPECT_TRUE(service().isServiceAvaiable());
    EXPECT_EQ(service().hide_more(), 0);
    app.pointerContextMenu(300, 300);
    EXPECT_EQ(app.stage().getChildByName("portalMenu"), nullptr);
    // Creating the service and reading its links must not send a request.
    EXPECT_TRUE(server.targets().empty());
}

TEST_F(Portal, InitTagsTheMoreGamesLinkAndSendsTheReport) {
    server.page(Service::REPORT_PATH, "<data/>");
    // Set before `init`, which builds the tagged link from it.
    service().setContentOrigin("games.example.com:8080", "remote");
    service().init(*root, "0123abcd", "55", "Car Wash & Go", "yes");
    settle();
    // The origin goes in as given, colon included, but the title is escaped: a bare `&` in "Car
    // Wash & Go" would start a new parameter, so it becomes `%26`. The answer `<data/>` has no
    // children, so nothing replaces this link.
    EXPECT_EQ(service().getBtnLink(), std::string(config::PORTAL_MORE_URL) +
                                          "?utm_source=games.example.com:8080&utm_medium=game&utm_"
                                          "campaign=Car%20Wash%20%26%20Go");
    const auto targets = server.targets();
    ASSERT_EQ(targets.size(), 1u);
    const std::string prefix = "/api/gameplay.php?key=0123abcd&id=55&rand=";
    // `rfind` with position 0 can match only at the start, so this is a test for the prefix.
    ASSERT_EQ(targets[0].rfind(prefix, 0), 0u) << targets[0];
    const std::string rest = targets[0].substr(prefix.size());
    // The number is random, so it is cut out and checked by range. With `17&test=yes` left over,
    // `amp` is 2, the number is 17 and the remainder is `&test=yes`.
    const std::size_t amp = rest.find('&');
    const long rand = std::stol(rest.substr(0, amp));
    EXPECT_GE(rand, 1);
    EXPECT_LE(rand, 9999999);
    EXPECT_EQ(rest.substr(amp), "&test=yes");
    EXPECT_EQ(heard, (std::vector<std::string>{"ready"}));
}

// One answer and the state expected after it. `heard` is the single event that the answer must
// cause.
struct AnswerCase {
    const char* name;
    std::string xml;
    std::string more, facebook, text;  // empty: unchanged
    int hideMore;
    bool available;
    const char* heard;
};

// GoogleTest finds this by the type's namespace and prints the case's name when a test fails,
// instead of the raw bytes of the struct.
void PrintTo(const AnswerCase& c, std::ostream* os) {
    *os << c.name;
}

// `Portal` brings the fixture and the interface brings `GetParam()`, so the fixture can serve
// plain and parameterised tests alike.
class PortalAnswer : public Portal, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(PortalAnswer, EachChildDoesItsPart) {
    // Settings an earlier answer gave, to see which ones the answer keeps.
    answer("<data><hide_more>3</hide_more></data>");
    ASSERT_EQ(service().hide_more(), 3);
    heard.clear();
    const std::string moreBefore = service().getBtnLink();
    const AnswerCase& c = GetParam();
    server.page(Service::REPORT_PATH, c.xml);
    service().init(*root, "K", "7", "T");
    // Read before `settle`, while the answer has not been applied yet, so this is the link as
    // `init` tags it with the new title. It is what must remain if the answer gives no link of its
    // own.
    const std::string moreTagged = service().getBtnLink();
    settle();
    EXPECT_EQ(service().getBtnLink(), c.more.empty() ? moreTagged : c.more);
    EXPECT_EQ(service().getFaceBookLink(),
              c.facebook.empty() ? config::PORTAL_FACEBOOK_URL : c.facebook);
    EXPECT_EQ(service().getTextLink(), c.text.empty() ? config::PORTAL_TEXT_URL : c.text);
    // The first answer left 3 here. A well-formed answer without a usable number puts it back to
    // 0, while a refused document leaves the 3, which tells the two outcomes apart.
    EXPECT_EQ(service().hide_more(), c.hideMore);
    EXPECT_EQ(service().isServiceAvaiable(), c.available);
    EXPECT_EQ(heard, (std::vector<std::string>{c.heard}));
    EXPECT_NE(moreBefore, moreTagged);
}

// Builds nested entities: `a` is an 18-character address and each of the nine letters from `b` to
// `j` stands for ten of the one before. A document of a few hundred characters would thus expand
// `&j;` to 10^9 copies, about 18 GB, and it is used twice.
std::string entityBomb() {
    std::string doc = "<?xml version=\"1.0\"?><!DOCTYPE data [<!ENTITY a \"https://x.example/\">";
    for (char c = 'b'; c <= 'j'; ++c) {
        doc += std::string("<!ENTITY ") + c + " \"";
        for (int i = 0; i < 10; ++i)
            doc += std::string("&") + char(c - 1) + ";";
        doc += "\">";
    }
    return doc + "]><data><text_url>&j;</text_url><hide_more>&j;</hide_more></data>";
}

// The cases also fix some finer rules: spaces round an address are trimmed, the root element's
// name does not matter, and a `failure` response makes the service unavailable yet still sends
// "ready". Only a document that cannot be parsed gives "error". The names become part of the test
// names, so they must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Portal, PortalAnswer,
    ::testing::Values(
        AnswerCase{"onlyTextUrl", "<data><text_url>https://portal.example/text</text_url></data>",
                   "", "", "https://portal.example/text", 0, true, "ready"},
        AnswerCase{"btnUrlReplacesTheTaggedLink",
                   "<data><btn_url> https://portal.example/more?x=1 </btn_url></data>",
                   "https://portal.example/more?x=1", "", "", 0, true, "ready"},
        AnswerCase{"facebookUrl", "<r><facebook_url>http://fb.example/m</facebook_url></r>", "",
                   "http://fb.example/m", "", 0, true, "ready"},
        AnswerCase{"hideMore", "<data><hide_more>2</hide_more></data>", "", "", "", 2, true,
                   "ready"},
        AnswerCase{"hideMoreNotANumber", "<data><hide_more>2x</hide_more></data>", "", "", "", 0,
                   true, "ready"},
        AnswerCase{"failure", "<data><response>failure</response></data>", "", "", "", 0, false,
                   "ready"},
        AnswerCase{"otherResponse", "<data><response>ok</response></data>", "", "", "", 0, true,
                   "ready"},
        AnswerCase{"linksThatAreNotWebAddressesAreIgnored",
                   "<data><btn_url>javascript:alert(1)</btn_url><text_url>file:///etc/passwd"
                   "</text_url><facebook_url>market://x</facebook_url></data>",
                   "", "", "", 0, true, "ready"},
        AnswerCase{"malformedChangesNothing", "<data><text_url>https://x.example/</data>", "", "",
                   "", 3, true, "error"},
        // libxml2 refuses the document rather than expand it.
        AnswerCase{"entityBomb", entityBomb(), "", "", "", 3, true, "error"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Portal, NoNetworkIsAServiceErrorAndTheDefaultsStay) {
    Service::setReportHost("http://127.0.0.1:" +
                           std::to_string(rt::testing::LocalHttpServer::closedPort()));
    service().init(*root, "K", "7", "T");
    settle();
    EXPECT_EQ(heard, (std::vector<std::string>{"error"}));
    EXPECT_EQ(service().getTextLink(), config::PORTAL_TEXT_URL);
    // Failing to reach the host is not the same as a `failure` response: only the latter turns the
    // service off.
    EXPECT_TRUE(service().isServiceAvaiable());
}

TEST_F(Portal, FromALocalFileReadyIsSentDuringInitAndNoReportGoesOut) {
    service().setContentOrigin("", Service::LOCAL_WITH_FILE);
    service().init(*root, "K", "7", "T");
    // Checked before `settle`, which shows that the event is sent inside `init` and not through
    // the queue.
    EXPECT_EQ(heard, (std::vector<std::string>{"ready"}));
    heard.clear();
    listen();  // a listener that comes after the call hears nothing
    // Gives a late event or a stray request the chance to turn up before both are ruled out.
    settle();
    EXPECT_TRUE(heard.empty());
    EXPECT_TRUE(server.targets().empty());
}

TEST_F(Portal, TheContextMenuItemOpensTheTextLinkAfterTheGrownUpCheck) {
    answer("<data><text_url>https://portal.example/text</text_url></data>");
    // Only 30 units from the right edge and 28 from the bottom, so a menu opened at this point has
    // to be moved to fit.
    app.pointerContextMenu(1250, 740);
    auto menu = std::dynamic_pointer_cast<rt::Container>(app.stage().getChildByName("portalMenu"));
    ASSERT_TRUE(menu);
    const rt::Rect b = menu->getBounds(nullptr);
    EXPECT_LE(b.x + b.width, 1280 + 2);  // kept on the stage
    EXPECT_LE(b.y + b.height, 768 + 2);
    auto item = menu->findDescendant("menuItem1");
    ASSERT_TRUE(item);
    EXPECT_EQ(menu->findDescendant("menuItem2"), nullptr);  // no built-in items
    const rt::Rect i = item->getBounds(nullptr);
    // Pressed and released at the item's centre, in the same space in which its bounds were taken.
    app.pointerDown(i.x + i.width / 2, i.y + i.height / 2);
    app.pointerUp(i.x + i.width / 2, i.y + i.height / 2);
    EXPECT_EQ(app.stage().getChildByName("portalMenu"), nullptr);
    // Choosing the item closes the menu but opens nothing until the check has been answered.
    EXPECT_TRUE(urls.opened().empty());
    passCheck();
    EXPECT_EQ(urls.opened(), (std::vector<std::string>{"https://portal.example/text"}));

    // A press elsewhere closes the menu and chooses nothing.
    app.pointerContextMenu(300, 300);
    ASSERT_TRUE(app.stage().getChildByName("portalMenu"));
    app.pointerDown(900, 100);
    app.pointerUp(900, 100);
    EXPECT_EQ(app.stage().getChildByName("portalMenu"), nullptr);
    // No check appears, which shows that the press did not choose the item.
    EXPECT_EQ(app.stage().getChildByName("grownUpCheck"), nullptr);
}

TEST_F(Portal, EachLinkOpensInTheBrowserBehindTheGrownUpCheck) {
    service().openLinkMore();
    EXPECT_TRUE(urls.opened().empty());
    // Each link asks for its own check, so every call is followed by an answer before the next
    // link is opened. The recorded list then keeps the order of the calls.
    passCheck();
    service().openLinkFacebook();
    passCheck();
    service().openLinkText();
    passCheck();
    EXPECT_EQ(urls.opened(),
              (std::vector<std::string>{config::PORTAL_MORE_URL, config::PORTAL_FACEBOOK_URL,
                                        config::PORTAL_TEXT_URL}));
}

}  // namespace
}  // namespace sudrovan::play
