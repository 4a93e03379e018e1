#pragma once
// The privacy-policy window: the maker's policy, fetched from the configured page and kept in the
// cache "tavi/privacy.ptx" so that it reads offline after one fetch; until a policy is at hand, an
// offline message and a few retries, also while the window is closed. The text scrolls by dragging
// it; its links open in the browser after the grown-up check. One window for the run (`INS`), made
// on first use for the stage the start-up hands over (`useStage`); it owns its requests and its
// cache.
#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "library/kit/appshell/McWin.h"
#include "runtime/display/TextField.h"
#include "runtime/events/Subscription.h"
#include "runtime/net/WebClient.h"
#include "runtime/storage/PrivateFiles.h"
#include "webgame/utils/RunStage.h"

namespace sudrovan {

class GrownUpCheck;

class PrivacyPolicy : public McWin, public RunStage<PrivacyPolicy> {
  public:
    static constexpr const char* TXT_PLEASE_CONNECT =
        "No Internet connexion detected. Please first connect to Internet to read our Privacy "
        "Policy.";
    static constexpr const char* DIRECTORY = "tavi";
    static constexpr const char* CACHE_FILE = "privacy.ptx";
    static constexpr uint32_t LINK_COLOR = 0x00C26F;
    static constexpr int MIN_TEXT_LEN = 3000;
    static constexpr int CALL_TRY_EVERY_SEC = 240;
    static constexpr int CALL_TRY_MAX = 5;
    static constexpr double OFFLINE_SIZE = 35;
    static constexpr double THUMB_TOP = -260;
    static constexpr double THUMB_BOTTOM = 295;
    static constexpr double DESIGN_HEIGHT = 768;

    // The one window of the run's stage, made (and its cache read, its first download started) on
    // the first call.
    static PrivacyPolicy& INS();
    // Ends this run's window: at the program's end, or where a test starts a new run.
    static void resetINS();
    // Where the policy comes from: the build's address unless start-up gave another.
    static const std::string& TEXT_URL();
    static void setTextUrl(std::string url);

    explicit PrivacyPolicy(std::shared_ptr<const rt::Timeline> timeline);
    ~PrivacyPolicy() override;
    std::string typeName() const override { return "PrivacyPolicy"; }

    // Puts the window on top of the container's stage, centred, scaled by stage height / 768.
    void show(rt::DisplayObject& container);
    void hide();

    // --- what the window is doing, for tests and traces
    bool showsOfflineMessage() const { return m_offline; }
    int retriesMade() const { return m_retries; }
    // A page from the network is being laid out off the game thread.
    bool preparing() const { return m_pagesPreparing.load() > 0; }
    double textTop() const { return m_textTop; }
    double textLowest() const { return m_textLowest; }
    rt::TextField& textField() const { return *m_txt; }
    rt::DisplayObject& thumb() const { return *m_thumb; }

  private:
    // Reads the cache and asks for the policy; `home` is the stage of the run, whose frames and
    // services the window uses whether it shows or not.
    void start(const std::shared_ptr<rt::Stage>& home);
    rt::Stage* home() const;
    std::optional<std::string> readCache() const;
    void download();
    void onDownload(const rt::WebResult& result);
    void updateText(const std::optional<std::string>& text, bool fromNetwork);
    void showOffline();
    void showPolicy(const std::string& markup);
    // A page from the network is reduced and laid out on a thread of its own: a long policy
    // arriving mid-play costs the frame nothing but the hand-over.
    void prepareInBackground(std::string page);
    void showPrepared(std::string cacheMarkup, std::shared_ptr<rt::TextLayout> layout);
    rt::TextStyle policyFormat() const;
    void settleHeight();
    void writeCache(const std::string& markup);
    void placeThumb();
    void onFrame();
    void onDown(rt::Event& event);
    void onUp();
    void askToOpen(const std::string& url);

    std::shared_ptr<rt::TextField> m_txt;
    std::shared_ptr<rt::DisplayObject> m_thumb, m_close;
    rt::TextStyle m_drawnFormat;
    std::weak_ptr<rt::Stage> m_home;
    std::optional<rt::PrivateFiles> m_files;
    std::vector<rt::RequestHandle> m_requests;

    bool m_wired = false;
    bool m_pressed = false;
    bool m_offline = true;
    double m_lastY = 0;
    double m_textTop = 0;
    double m_textLowest = 0;
    int m_countdown = CALL_TRY_EVERY_SEC;
    int m_retries = 0;
    // A press on a link opens it when the pointer comes up without having dragged the text.
    std::optional<std::string> m_pressedLink;
    double m_dragged = 0;
    std::weak_ptr<GrownUpCheck> m_check;
    std::atomic<int> m_pagesPreparing{0};

    rt::Subscription m_onFrame;
    std::thread m_preparing;
    uint64_t m_pageNumber = 0;  // only the newest page's preparation is shown
    rt::SubscriptionSet m_pointer;
};

}  // namespace sudrovan
