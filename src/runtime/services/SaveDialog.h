#pragma once
// Saving a file the player made (the picture of the washed car). Asks through the desktop's own
// dialog where there is one, else files it in the Pictures folder, or in the data dir when
// headless; never overwrites without the player's say-so. Owned by the application.
#include <sys/types.h>

#include <atomic>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

namespace rt {

class MainThreadQueue;

struct SaveOutcome {
    enum class Result { Saved, Cancelled, Failed };
    Result result = Result::Failed;
    std::filesystem::path path;  // where the bytes went, for Saved
    std::string error;           // why, for Failed
};

class SaveDialog {
  public:
    enum class Mode {
        NativeDialog,    // zenity or kdialog asks the player
        PicturesFolder,  // name, name-1, name-2, ... in the user's Pictures folder
        DataDir,         // the same numbering in the data dir (headless runs)
        BrowserOffer,    // the page offers the file: the share sheet, else a download
    };

    // Headless → DataDir; in the browser → BrowserOffer; zenity or kdialog on PATH and a display →
    // NativeDialog; else Pictures.
    static Mode chooseMode(bool headless);
    // The Pictures folder from `xdg-user-dir PICTURES`, else ~/Pictures.
    static std::filesystem::path userPicturesDir();

    // An empty picturesDir is looked up with userPicturesDir() when first needed. Answers of
    // saveBytesLater come through `answers` (the game thread's queue, which must outlive this).
    SaveDialog(Mode mode, std::filesystem::path dataDir, std::filesystem::path picturesDir = {},
               MainThreadQueue* answers = nullptr);
    // A dialog still open is closed (its program ended) and its answer dropped.
    ~SaveDialog();
    SaveDialog(const SaveDialog&) = delete;
    SaveDialog& operator=(const SaveDialog&) = delete;

    Mode mode() const { return m_mode; }
    SaveOutcome saveBytes(std::string_view proposedName, std::string_view bytes);
    // As saveBytes, for the game thread: where the player is asked, the answer is waited for on
    // a thread of its own, so the game goes on; `onDone` then runs on the game thread, posted
    // to the answers queue. A save that asks nobody (or without a queue) is made, and answered,
    // at once. While one ask is open another is refused: false, nothing saved, and its `onDone`
    // never runs.
    bool saveBytesLater(std::string_view proposedName, std::string bytes,
                        std::function<void(const SaveOutcome&)> onDone);
    bool asking() const { return m_asking.load(); }

    // Creates `name` in `dir`, or the first free "stem-N.ext", complete or not at all.
    static SaveOutcome saveWithoutOverwriting(const std::filesystem::path& dir,
                                              std::string_view name, std::string_view bytes);

  private:
    SaveOutcome askAndSave(const std::string& name, std::string_view bytes);
    SaveOutcome offer(const std::string& name, std::string_view bytes);
    const std::filesystem::path& picturesDir();

    Mode m_mode;
    std::filesystem::path m_dataDir;
    std::filesystem::path m_picturesDir;
    MainThreadQueue* m_answers;
    std::atomic<bool> m_asking{false};
    std::atomic<bool> m_closing{false};
    std::atomic<pid_t> m_dialogProcess{0};  // the dialog program's process group while it runs
    std::thread m_asker;
};

}  // namespace rt
