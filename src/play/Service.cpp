/*
 * Runs the portal side of the game: a context menu, a gameplay report sent at start, and links
 * opened behind a grown-up check. The content origin has to be set before init, which uses the
 * domain in the "more" link and the sandbox type to decide whether to report. The report's answer
 * may replace the links and set the flags, and listeners then hear either a ready or an error
 * event. Later link openings use whatever addresses are stored by then.
 */
#include "play/Service.h"

#include <charconv>
#include <climits>
#include <cmath>

#include "app/AppShellConfig.h"
#include "app/GrownUpCheck.h"
#include "play/events/event.h"
#include "runtime/core/Trace.h"
#include "runtime/display/Stage.h"
#include "runtime/net/WebUrl.h"
#include "runtime/net/XmlTree.h"
#include "runtime/services/UrlOpener.h"

namespace sudrovan::play {

namespace {

std::unique_ptr<Service>& slot() {
    static std::unique_ptr<Service> instance;
    return instance;
}

// Lives outside the instance, so a host set here survives resetInstance.
std::string& reportHostSlot() {
    static std::string host = config::PORTAL_REPORT_HOST;
    return host;
}

std::string trimmed(std::string_view s) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!s.empty() && blank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && blank(s.back()))
        s.remove_suffix(1);
    return std::string(s);
}

// A whole number as the answer writes it; anything else (or nothing) is 0.
int wholeNumber(const std::string& text) {
    const std::string t = trimmed(text);
    double value = 0;
    const auto [end, err] = std::from_chars(t.data(), t.data() + t.size(), value);
    // The end check rejects trailing text, so "2x" gives 0, while " 2.9 " gives 2 because the cast
    // drops the fraction. The range test must come before the cast, since converting an
    // out-of-range double to int is undefined.
    if (t.empty() || err != std::errc() || end != t.data() + t.size() || !std::isfinite(value) ||
        std::abs(value) > INT_MAX)
        return 0;
    return static_cast<int>(value);
}

}  // namespace

std::string encodeURIComponent(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (const char ch : text) {
        // Works byte by byte, so a UTF-8 "é" becomes %C3%A9. Without the unsigned cast, a byte
        // above 0x7F could be negative and index kHex out of bounds.
        const auto c = static_cast<unsigned char>(ch);
        const bool keep = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                          (c >= '0' && c <= '9') ||
                          std::string_view("-_.!~*'()").find(ch) != std::string_view::npos;
        if (keep) {
            out.push_back(ch);
        } else {
            out.push_back('%');
            out.push_back(kHex[c >> 4]);
            out.push_back(kHex[c & 0xF]);
        }
    }
    return out;
}

Service& Service::getInstance() {
    auto& s = slot();
    if (!s)
        s = std::make_unique<Service>();
    return *s;
}

// References taken from getInstance dangle after this; the next call builds a fresh instance with
// the configured links.
void Service::resetInstance() {
    slot().reset();
}

void Service::setReportHost(std::string host) {
    reportHostSlot() = std::move(host);
}

Service::Service()
    : m_moreLink(config::PORTAL_MORE_URL),
      m_facebookLink(config::PORTAL_FACEBOOK_URL),
      m_textLink(config::PORTAL_TEXT_URL) {}

Service::~Service() {
    // The report callback captures this, so pending requests must not outlive the object.
    for (auto& r : m_requests)
        r.cancel();
}

void Service::setContentOrigin(std::string domain, std::string sandboxType) {
    m_domain = std::move(domain);
    m_sandboxType = std::move(sandboxType);
}

// The values are joined as given, without encoding, so they must already suit a query string.
std::string Service::reportUrl(const std::string& host, const std::string& key,
                               const std::string& id, long rand, const std::string& test) {
    std::string url =
        host + REPORT_PATH + "?key=" + key + "&id=" + id + "&rand=" + std::to_string(rand);
    if (!test.empty())
        url += "&test=" + test;
    return url;
}

// Maps 0..1 onto 1..9999999: 0 gives 1, 0.5 gives 5000000 and 1 gives 9999999.
long Service::randFor(double fraction) {
    return std::lround(fraction * (9999999 - 1)) + 1;
}

void Service::init(rt::DisplayObject& root, const std::string& key, const std::string& id,
                   const std::string& gameTitle, const std::string& test) {
    // The menu item reads m_textLink when it is chosen, so a link replaced by the report takes
    // effect without rebuilding the menu.
    m_menu = std::make_unique<PortalMenu>(
        root,
        std::vector<PortalMenu::Item>{{MENU_CAPTION, [this] { open(m_textLink, "_blank"); }}});
    m_moreLink += "?utm_source=" + m_domain +
                  "&utm_medium=game&utm_campaign=" + encodeURIComponent(gameTitle);
    // With this sandbox type no report is sent, yet listeners still get the ready event they may
    // be waiting for.
    if (m_sandboxType == LOCAL_WITH_FILE) {
        send(event::SERVICE_READY);
        return;
    }
    rt::Stage* stage = runStage();
    rt::WebClient* web = stage ? stage->platform().web : nullptr;
    if (!web) {
        rt::trace("portal: no way to send the gameplay report");
        send(event::SERVICE_READY);
        return;
    }
    const std::string url =
        reportUrl(reportHostSlot(), key, id, randFor(stage->random().next()), test);
    std::erase_if(m_requests, [](const rt::RequestHandle& r) { return r.cancelled(); });
    m_requests.push_back(web->get(url, [this](const rt::WebResult& r) { onReport(r); }));
    rt::trace("portal: gameplay report " + url);
}

void Service::onReport(const rt::WebResult& result) {
    if (!result.ok()) {
        rt::trace("portal: the report failed: " + result.error);
        send(event::SERVICE_ERROR);
        return;
    }
    std::string error;
    const auto answer = rt::parseXmlTree(result.body, error);
    if (!answer) {
        // An answer that does not read changes nothing: as unusable as no answer.
        rt::trace("portal: the report's answer is not XML: " + error);
        send(event::SERVICE_ERROR);
        return;
    }
    // A missing element or an unusable address leaves the current link in place. A btn_url
    // replaces the whole "more" link, including the campaign query added in init.
    auto replace = [](std::string& link, const rt::XmlElement* child) {
        if (!child)
            return;
        const std::string url = trimmed(child->text);
        if (rt::isWebUrl(url))
            link = url;
        else
            rt::trace("portal: a replacement link that is not a web address was ignored");
    };
    replace(m_moreLink, answer->child("btn_url"));
    replace(m_facebookLink, answer->child("facebook_url"));
    replace(m_textLink, answer->child("text_url"));
    const rt::XmlElement* hide = answer->child("hide_more");
    m_hideMore = hide ? wholeNumber(hide->text) : 0;
    // Only the exact text "failure", after trimming, clears the flag; other text or no response
    // element leaves it unchanged.
    if (const rt::XmlElement* response = answer->child("response"))
        if (trimmed(response->text) == "failure")
            m_available = false;
    // Sent last, so listeners already see the new links and flags.
    send(event::SERVICE_READY);
}

void Service::send(const char* type) {
    event e(type);
    dispatchEvent(e);
}

void Service::openLinkMore(rt::Event*) {
    open(m_moreLink, "_blank");
}

void Service::openLinkFacebook(rt::Event*) {
    open(m_facebookLink, "_blank");
}

void Service::openLinkText(rt::Event*) {
    open(m_textLink, nullptr);
}

void Service::open(const std::string& url, const char* windowName) {
    rt::Stage* stage = runStage();
    // While one check is on the stage, further requests are ignored, so repeated presses do not
    // stack panels.
    if (!stage || stage->getChildByName("grownUpCheck"))
        return;
    const std::string target = windowName ? windowName : "";
    auto check = GrownUpCheck::create(
        *stage,
        [url, target] {
            rt::Stage* s = runStage();
            if (!s || !s->platform().urls)
                return;
            rt::trace("portal: opening " + url + (target.empty() ? "" : " in " + target));
            s->platform().urls->open(url);
        },
        {});
    stage->addChild(check);
}

}  // namespace sudrovan::play
