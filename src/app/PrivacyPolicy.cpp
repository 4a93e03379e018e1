#include "app/PrivacyPolicy.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "app/AppShellConfig.h"
#include "app/GrownUpCheck.h"
#include "runtime/core/Threads.h"
#include "runtime/core/Trace.h"
#include "runtime/display/HtmlText.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TextField.h"
#include "runtime/events/EventTypes.h"
#include "runtime/net/WebUrl.h"
#include "runtime/services/UrlOpener.h"
#include "runtime/timeline/SymbolLibrary.h"

namespace sudrovan {

namespace {

// Where the text starts when a policy is shown, and the height it is laid out in first.
constexpr double kPolicyTop = -340;
constexpr double kLayoutHeight = 15000;
constexpr double kBottomMargin = 100;
constexpr double kBottomLine = 400;
constexpr double kOfflineHeight = 600;
// Twice what the cache record holds: a policy is rarely a tenth of it, and laying out much more
// text would hold the game up for a noticeable moment.
constexpr std::size_t kMaxPolicyTextBytes = 128 * 1024;
// A press that moves the text less than this is a tap (on a link, say).
constexpr double kTapSlop = 12;

// The window and the application (the run) it was made for.
struct Instance {
    std::shared_ptr<PrivacyPolicy> window;
    std::weak_ptr<rt::Stage> stage;  // the application's, which goes with it
};
Instance& slot() {
    static Instance instance;
    return instance;
}

std::string& textUrlSlot() {
    static std::string url = config::PRIVACY_URL;
    return url;
}

// Characters of a text as it reads: a byte that is not UTF-8 counts as the one character that
// stands for it.
std::size_t characters(std::string_view text) {
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

std::shared_ptr<const rt::Timeline> mcWinTimeline(rt::Stage* stage) {
    if (stage && stage->platform().library)
        if (auto art = stage->platform().library->createAs<rt::Clip>("McWin"))
            return art->timeline();
    rt::trace("privacy: no window art in the library, a bare window instead");
    return nullptr;
}

}  // namespace

PrivacyPolicy& PrivacyPolicy::INS() {
    auto& s = slot();
    // A new run's stage is a new run, with a window of its own.
    rt::Stage* run = runStage();
    const std::shared_ptr<rt::Stage> stage =
        run ? std::static_pointer_cast<rt::Stage>(run->self()) : nullptr;
    if (s.window && s.stage.lock() != stage)
        resetINS();
    if (!s.window) {
        s.stage = stage;
        s.window = std::make_shared<PrivacyPolicy>(mcWinTimeline(stage.get()));
        s.window->start(stage);
    }
    return *s.window;
}

void PrivacyPolicy::resetINS() {
    auto& s = slot();
    if (s.window) {
        s.window->hide();
        s.window.reset();
    }
    s.stage.reset();
}

const std::string& PrivacyPolicy::TEXT_URL() {
    return textUrlSlot();
}

void PrivacyPolicy::setTextUrl(std::string url) {
    textUrlSlot() = std::move(url);
}

PrivacyPolicy::PrivacyPolicy(std::shared_ptr<const rt::Timeline> timeline)
    : McWin(std::move(timeline)) {
    setName("privacyPolicy");
    m_txt = std::dynamic_pointer_cast<rt::TextField>(getChildByName("txt"));
    m_thumb = getChildByName("btnScroll");
    m_close = getChildByName("btnClose");
    // Without its art the window still works, as plain parts.
    if (!m_txt) {
        m_txt = std::make_shared<rt::TextField>();
        m_txt->setName("txt");
        m_txt->setBoxSize(TEXT_WIDTH, kOfflineHeight);
        m_txt->setMultiline(true);
        m_txt->setWordWrap(true);
        m_txt->setPosition(TEXT_X, TEXT_Y);
        addChild(m_txt);
    }
    for (auto* part : {&m_thumb, &m_close}) {
        if (*part)
            continue;
        auto plain = std::make_shared<rt::Container>();
        plain->graphics().beginFill(part == &m_close ? 0xE0453A : 0x3FAF45);
        plain->graphics().drawCircle(0, 0, 40);
        plain->setName(part == &m_close ? "btnClose" : "btnScroll");
        plain->setPosition(part == &m_close ? 552 : 480, part == &m_close ? -322 : THUMB_TOP);
        addChild(plain);
        *part = plain;
    }
    if (auto* button = dynamic_cast<rt::Container*>(m_close.get()))
        button->setButtonMode(true);
    m_drawnFormat = m_txt->format();
    m_textTop = m_txt->y();
}

PrivacyPolicy::~PrivacyPolicy() {
    for (auto& r : m_requests)
        r.cancel();
    if (m_preparing.joinable())
        m_preparing.join();
}

rt::Stage* PrivacyPolicy::home() const {
    return m_home.lock().get();
}

void PrivacyPolicy::start(const std::shared_ptr<rt::Stage>& home) {
    m_home = home;
    // Frame ticks reach the window on the stage or off it: retries go on while it is closed.
    m_onFrame = rt::listen(*this, rt::events::ENTER_FRAME, [this] { onFrame(); });
    if (home)
        home->registerEnterFrame(weak_from_this());
    if (home && !home->platform().dataDir.empty())
        m_files.emplace(home->platform().dataDir, DIRECTORY);
    updateText(readCache(), false);
    download();
}

std::optional<std::string> PrivacyPolicy::readCache() const {
    if (!m_files || !m_files->exists(CACHE_FILE))
        return std::string();
    // A record that does not read gives no text (the file is left for the next good write).
    return m_files->readRecord(CACHE_FILE);
}

void PrivacyPolicy::download() {
    rt::WebClient* web = home() ? home()->platform().web : nullptr;
    if (!web || TEXT_URL().empty()) {
        rt::trace("privacy: no way to fetch the policy");
        return;
    }
    std::erase_if(m_requests, [](const rt::RequestHandle& r) { return r.cancelled(); });
    std::weak_ptr<rt::DisplayObject> self = weak_from_this();
    m_requests.push_back(web->get(TEXT_URL(), [self](const rt::WebResult& result) {
        if (auto window = std::static_pointer_cast<PrivacyPolicy>(self.lock()))
            window->onDownload(result);
    }));
}

void PrivacyPolicy::onDownload(const rt::WebResult& result) {
    if (!result.ok()) {
        // Whatever the window shows stays.
        rt::trace("privacy: download failed: " + result.error);
        return;
    }
    if (characters(result.body) < MIN_TEXT_LEN) {
        rt::trace("privacy: the answer is too short to be the policy");
        showOffline();
        return;
    }
    prepareInBackground(result.body);
}

void PrivacyPolicy::prepareInBackground(std::string page) {
    rt::Stage* stage = home();
    // Without threads (the browser's build) the page is prepared where it arrives.
    if (!stage || !rt::kThreadsAvailable) {
        updateText(page, true);
        return;
    }
    if (m_preparing.joinable())
        m_preparing.join();
    const uint64_t number = ++m_pageNumber;
    std::weak_ptr<rt::DisplayObject> self = weak_from_this();
    ++m_pagesPreparing;
    m_preparing = std::thread([&queue = stage->mainQueue(), &busy = m_pagesPreparing, self, number,
                               style = m_txt->layoutStyle(policyFormat()), page = std::move(page)] {
        std::optional<std::string> cacheMarkup;
        std::shared_ptr<rt::TextLayout> layout;
        const auto runs = rt::htmlToRichText(page, {.maxTextBytes = kMaxPolicyTextBytes});
        if (runs && !rt::plainText(*runs).empty()) {
            // What the field would make of the markup: the runs it shows and the text it caches.
            auto shown = rt::parseRichText(rt::richTextToMarkup(*runs));
            cacheMarkup = rt::richTextToMarkup(shown);
            layout = std::make_shared<rt::TextLayout>();
            layout->setStyle(style);
            layout->setRichText(std::move(shown));
            layout->textHeight();
        }
        queue.post([self, number, cacheMarkup = std::move(cacheMarkup),
                    layout = std::move(layout)]() mutable {
            auto window = std::static_pointer_cast<PrivacyPolicy>(self.lock());
            if (!window || number != window->m_pageNumber)
                return;
            if (!cacheMarkup) {
                rt::trace("privacy: the page holds no text to show");
                window->showOffline();
                return;
            }
            window->showPrepared(std::move(*cacheMarkup), std::move(layout));
        });
        --busy;
    });
}

void PrivacyPolicy::updateText(const std::optional<std::string>& text, bool fromNetwork) {
    // A page must be long enough to be a policy. The cache holds the text field's markup of a page
    // that was, which is shorter than the page itself, so any readable copy counts.
    const bool enough = text && (fromNetwork ? characters(*text) >= MIN_TEXT_LEN : !text->empty());
    if (!enough) {
        if (fromNetwork)
            rt::trace("privacy: the answer is too short to be the policy");
        showOffline();
        return;
    }
    const auto runs = rt::htmlToRichText(*text, {.maxTextBytes = kMaxPolicyTextBytes});
    if (!runs || rt::plainText(*runs).empty()) {
        rt::trace("privacy: the page holds no text to show");
        showOffline();
        return;
    }
    showPolicy(rt::richTextToMarkup(*runs));
}

void PrivacyPolicy::showOffline() {
    m_offline = true;
    m_txt->setBoxSize(m_txt->boxWidth(), kOfflineHeight);
    rt::TextStyle style = m_drawnFormat;
    style.size = OFFLINE_SIZE;
    style.align = rt::TextStyle::Align::Center;
    style.linkColor.reset();
    style.linkBold = false;
    m_txt->setFormat(style);
    m_txt->setText(TXT_PLEASE_CONNECT);
    // The message's top on the window's centre line, also after a long policy had moved the lower
    // limit far up (the message would stand above the window there).
    m_textLowest = 0;
    m_txt->setY(m_textLowest);
    placeThumb();
}

rt::TextStyle PrivacyPolicy::policyFormat() const {
    rt::TextStyle style = m_drawnFormat;
    style.linkColor = LINK_COLOR;
    style.linkBold = true;
    return style;
}

void PrivacyPolicy::showPrepared(std::string cacheMarkup, std::shared_ptr<rt::TextLayout> layout) {
    m_offline = false;
    m_txt->setY(kPolicyTop);
    placeThumb();
    m_txt->setBoxSize(m_txt->boxWidth(), kLayoutHeight);
    m_txt->adoptLayout(policyFormat(), std::move(layout));
    writeCache(cacheMarkup);
    settleHeight();
}

void PrivacyPolicy::showPolicy(const std::string& markup) {
    m_offline = false;
    m_txt->setY(kPolicyTop);
    placeThumb();
    m_txt->setBoxSize(m_txt->boxWidth(), kLayoutHeight);
    m_txt->setFormat(policyFormat());
    m_txt->setHtmlText(markup);
    writeCache(m_txt->htmlText());
    settleHeight();
}

void PrivacyPolicy::settleHeight() {
    const double height = m_txt->textHeight() + kBottomMargin;
    m_txt->setBoxSize(m_txt->boxWidth(), height);
    // A policy shorter than the window does not scroll.
    m_textLowest = std::min(m_textTop, kBottomLine - height);
    rt::trace("privacy: policy shown, " + std::to_string(int(height)) + " px high");
}

void PrivacyPolicy::writeCache(const std::string& markup) {
    if (!m_files)
        return;
    if (markup.size() > rt::PrivateFiles::kMaxRecordBytes) {
        rt::trace("privacy: the policy's " + std::to_string(markup.size()) +
                  " bytes do not fit the cache record; the cached copy stays as it was");
        return;
    }
    if (!m_files->writeRecord(CACHE_FILE, markup))
        rt::trace("privacy: the policy could not be cached");
}

void PrivacyPolicy::placeThumb() {
    const double range = m_textLowest - m_textTop;
    const double fraction = range == 0 ? 0 : (m_txt->y() - m_textTop) / range;
    m_thumb->setY(THUMB_TOP + (THUMB_BOTTOM - THUMB_TOP) * fraction);
}

void PrivacyPolicy::onFrame() {
    if (m_offline && m_retries < CALL_TRY_MAX && --m_countdown <= 0) {
        m_countdown = CALL_TRY_EVERY_SEC;
        ++m_retries;
        rt::trace("privacy: retry " + std::to_string(m_retries));
        download();
    }
    rt::Stage* s = home();
    if (!m_pressed || !s)
        return;
    const double y = s->mouseY();
    m_dragged += std::abs(y - m_lastY);
    double textY = m_txt->y() + (y - m_lastY);
    m_lastY = y;
    // Upper limit first, then the lower one (which wins for the offline message).
    if (textY > m_textTop)
        textY = m_textTop;
    if (textY < m_textLowest)
        textY = m_textLowest;
    m_txt->setY(textY);
    placeThumb();
}

void PrivacyPolicy::onDown(rt::Event& event) {
    event.stopPropagation();
    rt::Stage* s = home();
    if (!s)
        return;
    m_lastY = s->mouseY();
    auto* target = dynamic_cast<rt::DisplayObject*>(event.target());
    auto* close = dynamic_cast<rt::Container*>(m_close.get());
    if (target && (target == m_close.get() || (close && close->contains(*target)))) {
        hide();
        return;
    }
    m_pressed = true;
    m_dragged = 0;
    m_pressedLink.reset();
    if (target == m_txt.get() && !m_offline)
        m_pressedLink = m_txt->linkAt(m_txt->globalToLocal({s->mouseX(), s->mouseY()}));
}

void PrivacyPolicy::onUp() {
    if (!m_pressed)
        return;
    m_pressed = false;
    rt::trace("privacy: text at y " + std::to_string(int(std::lround(m_txt->y()))) + ", thumb at " +
              std::to_string(int(std::lround(m_thumb->y()))));
    const auto link = std::exchange(m_pressedLink, std::nullopt);
    rt::Stage* s = home();
    if (!link || m_dragged >= kTapSlop || !s || !parent())
        return;
    if (m_txt->linkAt(m_txt->globalToLocal({s->mouseX(), s->mouseY()})) == link)
        askToOpen(*link);
}

void PrivacyPolicy::askToOpen(const std::string& url) {
    rt::Stage* s = home();
    if (!s || m_check.lock() || !rt::isWebUrl(url))
        return;
    auto check = GrownUpCheck::create(*s,
                                      [url, home = m_home] {
                                          if (auto s = home.lock(); s && s->platform().urls)
                                              s->platform().urls->open(url);
                                      },
                                      {});
    m_check = check;
    s->addChild(check);
}

void PrivacyPolicy::show(rt::DisplayObject& container) {
    rt::Stage* s = container.stage();
    if (!s)
        return;
    if (!m_wired) {
        m_wired = true;
        m_pointer.listen(*this, rt::events::MOUSE_DOWN, [this](rt::Event& e) { onDown(e); });
        m_pointer.listen(*s, rt::events::MOUSE_UP, [this] { onUp(); });
    }
    s->addChild(shared_from_this());
    setX(s->stageWidth() / 2);
    setY(s->stageHeight() / 2);
    setScale(s->stageHeight() / DESIGN_HEIGHT);
}

void PrivacyPolicy::hide() {
    if (auto* p = parent())
        p->removeChild(*this);
}

}  // namespace sudrovan
