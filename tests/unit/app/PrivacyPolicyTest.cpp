/*
 * Runs the privacy window against a local HTTP server and a scratch data directory, and checks
 * which of three things it shows: the downloaded page, the cached copy or the offline message. An
 * answer passes from the web client to the game thread's queue, is laid out on another thread and
 * comes back through the queue, so tests call settle() before looking at the field. The window is
 * one shared instance and its address a static setting, so the fixture puts both back after a
 * test. A new run drops the instance, sets the address and then asks for INS().
 */
#include "app/PrivacyPolicy.h"

#include <glib.h>
#include <gtest/gtest.h>

#include "fixtures/GrownUpAnswers.h"

#include <chrono>
#include <fstream>
#include <thread>

#include "app/GrownUpCheck.h"
#include "doubles/GameApplication.h"
#include "fixtures/LocalHttpServer.h"
#include "fixtures/QuietTrace.h"
#include "fixtures/ScratchDir.h"
#include "library/kit/appshell/McWin.h"
#include "runtime/application/Application.h"
#include "runtime/art/ArtBuilder.h"
#include "runtime/core/Trace.h"
#include "runtime/display/RichText.h"
#include "runtime/display/Stage.h"
#include "runtime/events/EventTypes.h"
#include "runtime/net/WebClient.h"
#include "runtime/services/UrlOpener.h"
#include "runtime/storage/PrivateFiles.h"
#include "runtime/timeline/SymbolLibrary.h"

namespace sudrovan::testing {
namespace {

using namespace std::chrono_literals;

// A page of exactly `chars` characters, most of them two bytes long, that reads as a policy.
std::string policyPage(std::size_t chars, const std::string& extra = "") {
    const std::string head = "<html><body><h1>Privacy</h1>" + extra + "<p>";
    const std::string tail = "</p></body></html>";
    std::string page = head;
    // The tail is counted before the filler, so the sum comes out exact: with no extra, head and
    // tail take 31 and 18 characters, and a page of 3000 gets 2951 of filler. When extra alone
    // passes the length, no filler is added and the page is longer than asked.
    std::size_t count = g_utf8_strlen(head.c_str(), -1) + g_utf8_strlen(tail.c_str(), -1);
    for (std::size_t i = 0; count < chars; ++i, ++count)
        page += (i % 9 == 8) ? " " : "\u00E9";
    return page + tail;
}

class PrivacyWindow : public ::testing::Test {
  public:
    rt::testing::QuietTrace quiet;
    rt::testing::ScratchDir data;
    GameApplication app;
    rt::ArtFiles art{std::filesystem::path(SUDROVAN_ASSET_DIR) / "art"};
    rt::SymbolLibrary library;
    // Built from the queue of app, so it must stay declared after app; members are initialised in
    // declaration order and destroyed in reverse.
    rt::WebClient web{app.mainQueue()};
    rt::UrlOpener urls{rt::UrlOpener::Mode::Record};
    const std::string buildUrl = PrivacyPolicy::TEXT_URL();

    PrivacyWindow() {
        rt::clearTraceLog();
        defineMcWin(library, art);
        app.platform().library = &library;
        app.platform().web = &web;
        app.platform().urls = &urls;
        app.platform().dataDir = data.path();
        PrivacyPolicy::resetINS();
    }
    ~PrivacyWindow() override {
        // Dropped in the destructor's body, while the queue, web client and library handed to the
        // platform still exist; the members are destroyed after it.
        PrivacyPolicy::resetINS();
        PrivacyPolicy::setTextUrl(buildUrl);
    }

    rt::PrivateFiles files() const { return rt::PrivateFiles(data.path(), "tavi"); }
    std::optional<std::string> cached() const { return files().readRecord("privacy.ptx"); }

    // Lets every request in flight finish and hands its answer to the game thread, with no frame.
    // A page that came is laid out off the game thread too: that is waited for as well.
    void settle() {
        // Both waits share one limit of five seconds, so a stuck request or layout ends in a
        // failed expectation and not in a hanging test.
        const auto deadline = std::chrono::steady_clock::now() + 5s;
        while (web.inFlight() > 0 && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(1ms);
        std::this_thread::sleep_for(5ms);
        // The first drain handles the answer, which may start a layout; the last one takes over
        // the finished layout. With one drain, a page that came would still be waiting to be
        // shown.
        app.mainQueue().drain();
        while (PrivacyPolicy::INS().preparing() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(1ms);
        app.mainQueue().drain();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            app.runFrame(app.frameMilliseconds());
    }
    // A new run of the application: the window made again, its cache read again.
    PrivacyPolicy& newRun(const std::string& url) {
        // The address has to be set before INS(), because making the window already starts the
        // download.
        PrivacyPolicy::resetINS();
        PrivacyPolicy::setTextUrl(url);
        PrivacyPolicy& w = PrivacyPolicy::INS();
        settle();
        return w;
    }
    std::string shownText() const { return PrivacyPolicy::INS().textField().text(); }
};

TEST_F(PrivacyWindow, FirstRunOfflineThenThePolicyAtTheRetryAfterTheNetworkCameBack) {
    // Nothing listens on this port yet; the server started later takes the same number, so the
    // window reaches it without a new address.
    const int port = rt::testing::LocalHttpServer::closedPort();
    const std::string url = "http://127.0.0.1:" + std::to_string(port) + "/privacy";
    PrivacyPolicy& w = newRun(url);
    EXPECT_TRUE(w.showsOfflineMessage());
    EXPECT_EQ(shownText(), PrivacyPolicy::TXT_PLEASE_CONNECT);
    EXPECT_DOUBLE_EQ(w.textField().format().size, PrivacyPolicy::OFFLINE_SIZE);
    EXPECT_DOUBLE_EQ(w.textField().y(), 0);
    EXPECT_DOUBLE_EQ(w.thumb().y(), PrivacyPolicy::THUMB_BOTTOM);
    // The retry comes at frame 240 exactly: 239 frames make none and one more makes the first.
    frames(239);
    EXPECT_EQ(w.retriesMade(), 0);
    frames(1);
    EXPECT_EQ(w.retriesMade(), 1);
    settle();
    EXPECT_TRUE(w.showsOfflineMessage());

    rt::testing::LocalHttpServer server(port);
    server.page("/privacy",
                policyPage(4000, "<p>See <a href=\"https://maker.example/\">us</a></p>"));
    frames(240);
    EXPECT_EQ(w.retriesMade(), 2);
    settle();
    ASSERT_FALSE(w.showsOfflineMessage());
    // Position 0 as the search start makes rfind a prefix test: the text has to begin with the
    // heading and the paragraph, each followed by a blank line, with the tags gone.
    EXPECT_EQ(shownText().rfind("Privacy\n\nSee us\n\n", 0), 0u);
    EXPECT_DOUBLE_EQ(w.textField().y(), -340);
    EXPECT_EQ(w.textField().format().linkColor, PrivacyPolicy::LINK_COLOR);
    EXPECT_EQ(cached(), w.textField().htmlText());
    // No more retries once a policy shows.
    frames(240 * 5);
    EXPECT_EQ(w.retriesMade(), 2);
}

TEST_F(PrivacyWindow, ALaterRunOfflineShowsTheCachedPolicyAtOnceAndMakesNoRetry) {
    {
        rt::testing::LocalHttpServer server;
        server.page("/privacy", policyPage(3500));
        newRun(server.url("/privacy"));
        ASSERT_FALSE(PrivacyPolicy::INS().showsOfflineMessage());
    }
    const std::string firstText = shownText();
    const std::string url =
        "http://127.0.0.1:" + std::to_string(rt::testing::LocalHttpServer::closedPort()) + "/p";
    // Not done with newRun(), because its settle() would let the download fail before the first
    // check.
    PrivacyPolicy::resetINS();
    PrivacyPolicy::setTextUrl(url);
    PrivacyPolicy& w = PrivacyPolicy::INS();
    EXPECT_FALSE(w.showsOfflineMessage());  // before the download has even failed
    EXPECT_EQ(shownText(), firstText);
    settle();
    frames(240 * 6);
    EXPECT_FALSE(w.showsOfflineMessage());
    EXPECT_EQ(w.retriesMade(), 0);
    EXPECT_EQ(shownText(), firstText);
}

struct LengthCase {
    std::size_t chars;
    bool shown;
};

class PolicyLength : public PrivacyWindow, public ::testing::WithParamInterface<LengthCase> {};

// The length is counted in characters and includes the markup. The page of 2999 characters is 5622
// bytes long, so a limit counted in bytes would let it through and fail this test.
TEST_P(PolicyLength, ThreeThousandCharactersMakeAPolicy) {
    rt::testing::LocalHttpServer server;
    const std::string page = policyPage(GetParam().chars);
    ASSERT_EQ(g_utf8_strlen(page.c_str(), -1), glong(GetParam().chars));
    server.page("/privacy", page);
    PrivacyPolicy& w = newRun(server.url("/privacy"));
    EXPECT_EQ(w.showsOfflineMessage(), !GetParam().shown);
    EXPECT_EQ(files().exists("privacy.ptx"), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(PrivacyWindow, PolicyLength,
                         ::testing::Values(LengthCase{2999, false}, LengthCase{3000, true}));

TEST_F(PrivacyWindow, AnErrorPageOverAShownPolicyBringsTheOfflineMessageAndKeepsTheCache) {
    rt::testing::LocalHttpServer server;
    server.page("/privacy", policyPage(3200));
    newRun(server.url("/privacy"));
    const auto policy = cached();
    ASSERT_TRUE(policy);

    // A short page of the server (an error page answered with 200) counts as no policy.
    server.page("/privacy", "<html><body><h1>Bad gateway</h1></body></html>");
    PrivacyPolicy& w = newRun(server.url("/privacy"));
    // The short page takes the cached policy off the screen but not off the disk, and the retries
    // start as they do on a first run offline.
    EXPECT_TRUE(w.showsOfflineMessage());
    EXPECT_DOUBLE_EQ(w.textField().y(), 0);
    EXPECT_EQ(cached(), policy);
    frames(240);
    EXPECT_EQ(w.retriesMade(), 1);

    // An error status leaves whatever shows, the cached policy here.
    server.page("/privacy", policyPage(5000, "<p>error</p>"), 500);
    // The body has 5000 characters, so its length would pass; the status 500 is what keeps it from
    // being used.
    PrivacyPolicy& again = newRun(server.url("/privacy"));
    EXPECT_FALSE(again.showsOfflineMessage());
    EXPECT_EQ(cached(), policy);
}

struct HostileCase {
    const char* name;
    std::string page;
};

// GoogleTest finds this through the type's namespace and prints the name in its messages in place
// of the object's raw contents.
void PrintTo(const HostileCase& c, std::ostream* os) {
    *os << c.name;
}

// No tag is closed, so 50000 levels leave 150000 elements open. They take 700000 characters, far
// above the 3000 asked for, so policyPage() adds no filler.
std::string nested(int depth) {
    std::string s;
    for (int i = 0; i < depth; ++i)
        s += "<div><span><b>";
    return policyPage(3000, s + "deep");
}

class HostilePage : public PrivacyWindow, public ::testing::WithParamInterface<HostileCase> {};

// Over a cached policy, a hostile page shows as a reduced policy, as the offline message or not at
// all; whatever it does, the cache stays a record that reads back as the field's safe markup.
TEST_P(HostilePage, NeverRunsAndNeverSpoilsTheCache) {
    rt::testing::LocalHttpServer server;
    server.page("/privacy", policyPage(3100));
    newRun(server.url("/privacy"));
    ASSERT_TRUE(cached());

    server.page("/privacy", GetParam().page);
    PrivacyPolicy& w = newRun(server.url("/privacy"));
    const std::string text = shownText();
    // The explicit length makes a zero byte inside the text fail as well, which a length of -1
    // would take as the end.
    EXPECT_TRUE(g_utf8_validate(text.data(), gssize(text.size()), nullptr));
    // The word stands in the script, the event handler, the link address and the input value, so
    // finding it would show that one of them leaked into the visible text.
    EXPECT_EQ(text.find("alert"), std::string::npos);
    EXPECT_EQ(text.find("color:"), std::string::npos);
    const auto record = cached();
    ASSERT_TRUE(record);
    // Parsing the record and writing it again must give the same bytes, so the stored markup has
    // to be in its reduced form already.
    EXPECT_EQ(rt::richTextToMarkup(rt::parseRichText(*record)), *record);
    if (!w.showsOfflineMessage()) {
        EXPECT_EQ(*record, w.textField().htmlText());
    }
}

// The pages ask for 3000 characters or more, so the length rule does not refuse them before their
// content matters.
INSTANTIATE_TEST_SUITE_P(
    PrivacyWindow, HostilePage,
    ::testing::Values(
        HostileCase{"scripts",
                    policyPage(4000,
                               "<script>alert('x')</script><style>p{color:red}</style>"
                               "<script src=\"https://evil.example/x.js\"></script>"
                               "<img src=x onerror=\"alert(1)\"><a href=\"javascript:alert(2)\">"
                               "tap</a><form><input value=alert></form>")},
        HostileCase{"deepNesting", nested(50000)},
        HostileCase{"tenMegabytes", policyPage(10 * 1024 * 1024)},
        HostileCase{"invalidUtf8",
                    policyPage(3500, std::string("<p>bad \xFF\xFE\xC3( bytes \xED\xA0\x80</p>"))}),
    [](const auto& info) { return std::string(info.param.name); });

// A long policy arriving mid-play is reduced and laid out on a thread of its own; the game
// thread only takes the result over, and shows what the cached copy shows at the next start.
TEST_F(PrivacyWindow, ALongPolicyIsLaidOutOffTheGameThread) {
    rt::testing::LocalHttpServer server;
    server.page("/privacy", policyPage(20000));
    PrivacyPolicy::setTextUrl(server.url("/privacy"));
    PrivacyPolicy& w = PrivacyPolicy::INS();
    // This is the first half of settle() written out, stopping after one drain to catch the moment
    // when the answer has been handled but its layout has not been taken over.
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    while (web.inFlight() > 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(1ms);
    std::this_thread::sleep_for(5ms);
    app.mainQueue().drain();
    EXPECT_TRUE(w.showsOfflineMessage()) << "the answer's hand-over lays nothing out";
    settle();
    ASSERT_FALSE(w.showsOfflineMessage());
    const double height = w.textField().textHeight();
    EXPECT_GT(height, 1000);
    const double lowest = w.textLowest();
    const std::string shown = w.textField().htmlText();
    EXPECT_TRUE(cached() == shown) << "the cache holds what is shown";

    // This run has no server to ask, so equal height and lowest position show that laying out the
    // cached copy gives the same result as the download did.
    PrivacyPolicy& again = newRun(
        "http://127.0.0.1:" + std::to_string(rt::testing::LocalHttpServer::closedPort()) + "/p");
    ASSERT_FALSE(again.showsOfflineMessage());
    EXPECT_TRUE(again.textField().htmlText() == shown);
    EXPECT_DOUBLE_EQ(again.textField().textHeight(), height);
    EXPECT_DOUBLE_EQ(again.textLowest(), lowest);
}

TEST_F(PrivacyWindow, ACorruptCacheFileIsNoTextAndIsReplacedByTheNextPolicy) {
    std::filesystem::create_directories(data.path() / "tavi");
    {
        std::ofstream out(data.path() / "tavi" / "privacy.ptx", std::ios::binary);
        out << std::string("\xFF\xFF<p>cut", 8);
    }
    const std::string url =
        "http://127.0.0.1:" + std::to_string(rt::testing::LocalHttpServer::closedPort()) + "/p";
    EXPECT_TRUE(newRun(url).showsOfflineMessage());

    rt::testing::LocalHttpServer server;
    server.page("/privacy", policyPage(3000));
    EXPECT_FALSE(newRun(server.url("/privacy")).showsOfflineMessage());
    EXPECT_EQ(cached(), PrivacyPolicy::INS().textField().htmlText());
}

TEST_F(PrivacyWindow, APolicyTooLongForTheRecordIsShownButNotCached) {
    rt::testing::LocalHttpServer server;
    server.page("/privacy", policyPage(3000));
    newRun(server.url("/privacy"));
    const auto small = cached();
    ASSERT_TRUE(small);

    server.page("/privacy", policyPage(40000));  // 80 kB of text
    PrivacyPolicy& w = newRun(server.url("/privacy"));
    EXPECT_FALSE(w.showsOfflineMessage());
    EXPECT_GT(w.textField().htmlText().size(), rt::PrivateFiles::kMaxRecordBytes);
    EXPECT_EQ(cached(), small);
    // The constructor cleared the log, so a match comes from this test.
    EXPECT_NE(rt::traceLog().find("do not fit the cache record"), std::string::npos);
}

// Has a policy of 12000 characters, long enough to scroll, already shown when a test body starts.
// The base fixture is complete before this constructor runs, so newRun() can be used in it.
class ShownWindow : public PrivacyWindow {
  public:
    rt::testing::LocalHttpServer server;
    PrivacyPolicy* w = nullptr;
    std::shared_ptr<rt::Container> holder = std::make_shared<rt::Container>();

    ShownWindow() {
        server.page("/privacy", policyPage(12000,
                                           "<p><a href=\"https://maker.example/privacy\">"
                                           "Read it on our page</a></p>"));
        w = &newRun(server.url("/privacy"));
        app.stage().addChild(holder);
        w->show(*holder);
    }
    // Leaves the pointer down so a test can go on dragging; the test has to release it with
    // pointerUp().
    void drag(double fromY, double toY) {
        app.pointerMove(640, fromY);
        app.pointerDown(640, fromY);
        frames(1);
        app.pointerMove(640, toY);
        frames(1);
    }
};

TEST_F(ShownWindow, ShowPutsItOnTopCentredAndScaledByStageHeight) {
    // The window is handed the holder but becomes a child of the stage itself.
    EXPECT_EQ(w->parent(), &app.stage());
    EXPECT_EQ(app.stage().getChildAt(app.stage().numChildren() - 1).get(), w);
    EXPECT_DOUBLE_EQ(w->x(), 640);
    EXPECT_DOUBLE_EQ(w->y(), 384);
    EXPECT_DOUBLE_EQ(w->scaleY(), 1);
}

TEST_F(ShownWindow, DraggingStopsAtBothEndsWithTheThumbAtItsEnds) {
    ASSERT_FALSE(w->showsOfflineMessage());
    EXPECT_DOUBLE_EQ(w->textTop(), -340);
    const double height = w->textField().boxHeight();
    // At the end of the scroll the bottom of the text meets 400: a box 1850 high can go up to y
    // -1450.
    EXPECT_DOUBLE_EQ(w->textLowest(), 400 - height);
    EXPECT_DOUBLE_EQ(w->thumb().y(), -260);

    drag(600, 500);  // 100 px up
    EXPECT_DOUBLE_EQ(w->textField().y(), -440);
    // The thumb covers 555 units, from -260 to 295, in proportion to the text. With a lowest y of
    // -1450 the text has 1110 to travel, so 100 px moves the thumb 50, to -210.
    EXPECT_NEAR(w->thumb().y(), -260 + 555 * 100 / (-340 - w->textLowest()), 1e-9);
    // The pointer ends at -5400, well past the end of the text, so the position has to stop at the
    // limit.
    for (int i = 0; i < 60; ++i) {
        app.pointerMove(640, 500 - 100.0 * i);
        frames(1);
    }
    EXPECT_DOUBLE_EQ(w->textField().y(), w->textLowest());
    EXPECT_DOUBLE_EQ(w->textField().y() + height, 400);
    EXPECT_DOUBLE_EQ(w->thumb().y(), 295);
    // Released outside the window: the drag ends.
    app.pointerUp(5, 5);
    app.pointerMove(5, 700);
    frames(2);
    EXPECT_DOUBLE_EQ(w->thumb().y(), 295);

    drag(100, 700);
    for (int i = 0; i < 60; ++i) {
        app.pointerMove(640, 700 + 500.0 * i);
        frames(1);
    }
    app.pointerUp(640, 700);
    EXPECT_DOUBLE_EQ(w->textField().y(), -340);
    EXPECT_DOUBLE_EQ(w->thumb().y(), -260);
}

TEST_F(ShownWindow, TheCloseButtonClosesWithoutADragAndThePressStopsAtTheWindow) {
    bool stageHeard = false;
    rt::Subscription onStage =
        rt::listen(app.stage(), rt::events::MOUSE_DOWN, [&] { stageHeard = true; });
    const rt::Rect b = w->getChildByName("btnClose")->getBounds(nullptr);
    const double y0 = w->textField().y();
    app.pointerMove(b.x + b.width / 2, b.y + b.height / 2);
    app.pointerDown(b.x + b.width / 2, b.y + b.height / 2);
    // The pointer is still down; had the press started a drag, this move would shift the text. No
    // release follows, so the press alone has to close the window.
    app.pointerMove(640, 0);
    frames(2);
    EXPECT_EQ(w->parent(), nullptr);
    EXPECT_DOUBLE_EQ(w->textField().y(), y0);
    EXPECT_FALSE(stageHeard);
}

TEST_F(ShownWindow, ALinkOpensOnlyAfterTheGrownUpCheck) {
    const std::string text = w->textField().text();
    ASSERT_NE(text.find("Read it on our page"), std::string::npos);
    // Find the link on screen by probing the field.
    std::optional<rt::Point> spot;
    // Steps in the field's own coordinates; the first hit is turned into stage coordinates, which
    // the pointer calls need.
    for (double y = 0; y < 300 && !spot; y += 4)
        for (double x = 0; x < 700 && !spot; x += 10)
            if (w->textField().linkAt({x, y}))
                spot = w->textField().localToGlobal({x, y});
    ASSERT_TRUE(spot);
    app.pointerMove(spot->x, spot->y);
    app.pointerDown(spot->x, spot->y);
    frames(1);
    app.pointerUp(spot->x, spot->y);
    // The tap has opened no address yet. The opener is in record mode, so opened() lists what
    // would have been opened.
    EXPECT_TRUE(urls.opened().empty());
    answerGrownUpCheck(app);
    EXPECT_EQ(urls.opened(), (std::vector<std::string>{"https://maker.example/privacy"}));

    // A drag that starts on the link scrolls and opens nothing.
    app.pointerMove(spot->x, spot->y);
    app.pointerDown(spot->x, spot->y);
    app.pointerMove(spot->x, spot->y - 60);
    frames(1);
    app.pointerUp(spot->x, spot->y - 60);
    // The missing check is the sign that no link was followed, since opened() would not change
    // until a check is answered.
    EXPECT_EQ(app.stage().getChildByName("grownUpCheck"), nullptr);
}

}  // namespace
}  // namespace sudrovan::testing
