/*
 * Stores bytes under a cleaned file name in one of four ways: a zenity or kdialog prompt, the
 * pictures folder, the data folder, or an offer through the browser page. saveBytes picks the way
 * by mode and traces the outcome. saveBytesLater runs that same call on a thread when a dialog
 * would block, and posts the answer to a queue. The dialog's process group is shared through
 * m_dialogProcess, so the destructor can end the dialog and then join the thread. Folder saves
 * number the name until it is free, while a path chosen in the dialog is written as given.
 */
#include "runtime/services/SaveDialog.h"

#include "runtime/services/ExecutablePath.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "runtime/core/MainThreadQueue.h"
#include "runtime/core/Trace.h"
#include "runtime/storage/AtomicFile.h"

#if defined(__EMSCRIPTEN__)
#include "runtime/platform/browser/BrowserPage.h"
#endif

extern char** environ;

namespace rt {
namespace {

constexpr const char* kDefaultName = "traceImg.jpg";

struct ProgramOutput {
    int exitCode = -1;  // -1: could not be run, or did not exit normally
    std::string out;
};

// Runs the program with exactly these arguments (no shell ever sees them) and collects stdout.
// `running` holds the program's process group while it runs, so that it can be ended from
// elsewhere.
ProgramOutput runProgram(const std::filesystem::path& program, const std::vector<std::string>& args,
                         std::atomic<pid_t>& running) {
    ProgramOutput result;
    int pipeFds[2];
    if (::pipe2(pipeFds, O_CLOEXEC) != 0)
        return result;
    // The pointers borrow from `args`, which must outlive the spawn. The first argument becomes
    // argv[0], so callers repeat the program's name there.
    std::vector<char*> argv;
    for (const auto& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    // The copy on stdout loses close-on-exec, while both original pipe ends keep it and vanish in
    // the child.
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    // A group of its own: a script standing in for the dialog takes its children with it.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    // Group 0 means the child's own pid becomes its group id, so a kill of -pid reaches the child
    // and its group.
    posix_spawnattr_setpgroup(&attributes, 0);
    pid_t pid = -1;
    const int rc =
        ::posix_spawn(&pid, program.c_str(), &actions, &attributes, argv.data(), environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    // Set before the blocking read below, so that another thread can end the program while this
    // one waits.
    if (rc == 0)
        running = pid;
    ::close(pipeFds[1]);
    if (rc == 0) {
        char buf[4096];
        ssize_t n;
        // The end of output comes only when every write end is closed, which is why the parent
        // closed its own first. Reading before waitpid keeps a talkative program from blocking on
        // a full pipe.
        while ((n = ::read(pipeFds[0], buf, sizeof buf)) != 0) {
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0)
                break;
            result.out.append(buf, static_cast<std::size_t>(n));
        }
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        // Once reaped, the pid may be given to another process, so it must no longer be a target
        // for signals.
        running = 0;
        // A program ended by a signal keeps -1, which askAndSave reports as a failure and not as a
        // cancel.
        if (WIFEXITED(status))
            result.exitCode = WEXITSTATUS(status);
    }
    ::close(pipeFds[0]);
    return result;
}

// Only a file name survives from the proposal: no folders, nothing hidden.
std::string plainName(std::string_view proposed) {
    // "../a/.photo.jpg" becomes ".photo.jpg" here and "photo.jpg" after the dots go; "pics/" and
    // ".." end up empty and get the default name.
    if (const auto slash = proposed.rfind('/'); slash != std::string_view::npos) {
        proposed.remove_prefix(slash + 1);
    }
    while (!proposed.empty() && proposed.front() == '.')
        proposed.remove_prefix(1);
    // A NUL would cut the path short in the C calls that receive it.
    if (proposed.empty() || proposed.find('\0') != std::string_view::npos)
        return kDefaultName;
    return std::string(proposed);
}

// "photo.jpg" with 0 stays as it is, with 2 it becomes "photo-2.jpg"; "a.tar.gz" with 1 becomes
// "a.tar-1.gz" and "photo" becomes "photo-1". A dot in first place does not start an extension.
std::string numbered(const std::string& name, int n) {
    if (n == 0)
        return name;
    const auto dot = name.rfind('.');
    const bool hasExt = dot != std::string::npos && dot > 0;
    return (hasExt ? name.substr(0, dot) : name) + "-" + std::to_string(n) +
           (hasExt ? name.substr(dot) : "");
}

// One write may take fewer bytes than offered, so the loop goes on with the rest; an interrupted
// call is simply repeated.
bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// Gives the written temporary file its final name only if that name is free: 0, or -1 with errno.
int giveName(const std::string& tmp, const std::filesystem::path& target) {
#if defined(__EMSCRIPTEN__)
    // The browser's file system has no hard links; nothing else writes into it meanwhile, so a
    // free name stays free until the rename.
    std::error_code ec;
    // symlink_status does not follow links, so even a dangling link counts as a taken name. EEXIST
    // tells the caller's loop to try the next number, just as link() does.
    if (std::filesystem::exists(std::filesystem::symlink_status(target, ec))) {
        errno = EEXIST;
        return -1;
    }
    return ::rename(tmp.c_str(), target.c_str());
#else
    // link() fails with EEXIST instead of replacing the target. The temporary name stays beside
    // the new one until the caller unlinks it.
    return ::link(tmp.c_str(), target.c_str());
#endif
}

// `result` is left at its default, so that default has to mean Failed.
SaveOutcome failed(std::string why) {
    SaveOutcome o;
    o.error = std::move(why);
    return o;
}

void report(const SaveOutcome& o) {
    switch (o.result) {
        case SaveOutcome::Result::Saved:
            trace("SaveDialog: saved " + o.path.string());
            break;
        case SaveOutcome::Result::Cancelled:
            trace("SaveDialog: cancelled by the player");
            break;
        case SaveOutcome::Result::Failed:
            trace("SaveDialog: not saved (" + o.error + ")");
            break;
    }
}

}  // namespace

SaveDialog::Mode SaveDialog::chooseMode(bool headless) {
    if (headless)
        return Mode::DataDir;
#if defined(__EMSCRIPTEN__)
    return Mode::BrowserOffer;
#endif
    const bool display =
        std::getenv("DISPLAY") != nullptr || std::getenv("WAYLAND_DISPLAY") != nullptr;
    // A dialog needs both a display and a tool; askAndSave looks the tool up again when it runs.
    if (display && (findOnPath("zenity") || findOnPath("kdialog")))
        return Mode::NativeDialog;
    return Mode::PicturesFolder;
}

std::filesystem::path SaveDialog::userPicturesDir() {
    const char* homeEnv = std::getenv("HOME");
    const std::filesystem::path home = homeEnv != nullptr ? homeEnv : "/";
    if (const auto tool = findOnPath("xdg-user-dir")) {
        std::atomic<pid_t> running{0};
        auto answer = runProgram(*tool, {"xdg-user-dir", "PICTURES"}, running);
        // The tool ends its answer with a newline, which would otherwise become part of the path
        // and spoil the comparison with home.
        while (!answer.out.empty() && (answer.out.back() == '\n' || answer.out.back() == '\r')) {
            answer.out.pop_back();
        }
        // Unconfigured, it answers the home folder itself; a Pictures folder is tidier.
        if (answer.exitCode == 0 && !answer.out.empty() && answer.out.front() == '/' &&
            std::filesystem::path(answer.out) != home) {
            return answer.out;
        }
    }
    return home / "Pictures";
}

SaveDialog::SaveDialog(Mode mode, std::filesystem::path dataDir, std::filesystem::path picturesDir,
                       MainThreadQueue* answers)
    : m_mode(mode),
      m_dataDir(std::move(dataDir)),
      m_picturesDir(std::move(picturesDir)),
      m_answers(answers) {}

// An empty folder means "not looked up yet"; the lookup may run a program, so its answer is kept.
const std::filesystem::path& SaveDialog::picturesDir() {
    if (m_picturesDir.empty())
        m_picturesDir = userPicturesDir();
    return m_picturesDir;
}

// The flag goes up first, so that the thread, once released, drops its answer instead of posting
// it. Ending the group closes the pipe, which lets runProgram return and the join finish. The test
// for > 0 matters because kill with 0 would signal our own process group.
SaveDialog::~SaveDialog() {
    m_closing = true;
    if (const pid_t group = m_dialogProcess.load(); group > 0)
        ::kill(-group, SIGTERM);
    if (m_asker.joinable())
        m_asker.join();
}

bool SaveDialog::saveBytesLater(std::string_view proposedName, std::string bytes,
                                std::function<void(const SaveOutcome&)> onDone) {
    // Without a dialog or a queue the save happens at once, and `onDone` runs before this returns.
    if (m_mode != Mode::NativeDialog || !m_answers) {
        onDone(saveBytes(proposedName, bytes));
        return true;
    }
    // Test and set in one step, so one asking thread exists at a time. A refused save never calls
    // `onDone`.
    if (m_asking.exchange(true)) {
        trace("SaveDialog: a save is being asked already; this one is not made");
        return false;
    }
    // The previous thread may be finished but still joinable, and assigning over a joinable
    // std::thread terminates the program.
    if (m_asker.joinable())
        m_asker.join();
    picturesDir();  // looked up here: the asking thread only reads it
    // The name is copied because the caller's view may be gone by the time the thread reads it.
    m_asker = std::thread([this, &queue = *m_answers, name = std::string(proposedName),
                           bytes = std::move(bytes), onDone = std::move(onDone)]() mutable {
        SaveOutcome outcome = saveBytes(name, bytes);
        if (!m_closing)
            queue.post(
                [onDone = std::move(onDone), outcome = std::move(outcome)] { onDone(outcome); });
        m_asking = false;
    });
    return true;
}

// In NativeDialog mode this blocks until the player has answered.
SaveOutcome SaveDialog::saveBytes(std::string_view proposedName, std::string_view bytes) {
    const std::string name = plainName(proposedName);
    SaveOutcome outcome;
    switch (m_mode) {
        case Mode::NativeDialog:
            outcome = askAndSave(name, bytes);
            break;
        case Mode::PicturesFolder:
            outcome = saveWithoutOverwriting(picturesDir(), name, bytes);
            break;
        case Mode::DataDir:
            outcome = saveWithoutOverwriting(m_dataDir, name, bytes);
            break;
        case Mode::BrowserOffer:
            outcome = offer(name, bytes);
            break;
    }
    report(outcome);
    return outcome;
}

SaveOutcome SaveDialog::offer(const std::string& name, std::string_view bytes) {
#if defined(__EMSCRIPTEN__)
    // The page gives back no real location, so the outcome's path is just the file name.
    if (browser::offerImage(name, bytes))
        return SaveOutcome{SaveOutcome::Result::Saved, name, {}};
    return failed("the browser offered no way to keep the file");
#else
    (void)bytes;
    return failed("no page to offer " + name + " on");
#endif
}

SaveOutcome SaveDialog::askAndSave(const std::string& name, std::string_view bytes) {
    const std::string suggested = (picturesDir() / name).string();
    ProgramOutput answer;
    if (const auto zenity = findOnPath("zenity")) {
        answer = runProgram(*zenity,
                            {"zenity", "--file-selection", "--save", "--confirm-overwrite",
                             "--filename=" + suggested},
                            m_dialogProcess);
    } else if (const auto kdialog = findOnPath("kdialog")) {
        answer = runProgram(*kdialog, {"kdialog", "--getsavefilename", suggested}, m_dialogProcess);
    } else {
        trace("SaveDialog: no dialog program found; saving into the Pictures folder");
        return saveWithoutOverwriting(picturesDir(), name, bytes);
    }
    // Both tools answer 1 for "cancelled" and print the chosen path on success.
    if (answer.exitCode == 1)
        return SaveOutcome{SaveOutcome::Result::Cancelled, {}, {}};
    while (!answer.out.empty() && (answer.out.back() == '\n' || answer.out.back() == '\r')) {
        answer.out.pop_back();
    }
    // Success without a path is a failure too, since there is nowhere to write.
    if (answer.exitCode != 0 || answer.out.empty()) {
        return failed("the dialog ended with code " + std::to_string(answer.exitCode));
    }
    const std::filesystem::path chosen = answer.out;
    if (!writeFileAtomically(chosen, bytes))
        return failed("cannot write " + chosen.string());
    return SaveOutcome{SaveOutcome::Result::Saved, chosen, {}};
}

SaveOutcome SaveDialog::saveWithoutOverwriting(const std::filesystem::path& dir,
                                               std::string_view name, std::string_view bytes) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    // Cleaning an already clean name changes nothing; it keeps the target inside `dir` whoever
    // calls.
    const std::string base = plainName(name);

    // The bytes go to a private temporary file first; link() then gives it its final name only
    // if that name is free, so a half-written file is never visible and nothing is overwritten.
    std::string tmp = (dir / ".save-XXXXXX").string();
    // The temporary file sits in the target folder because a hard link cannot cross file systems.
    // mkostemp replaces the X's in `tmp` itself.
    const int fd = ::mkostemp(tmp.data(), O_CLOEXEC);
    if (fd < 0)
        return failed("cannot create a file in " + dir.string() + ": " + std::strerror(errno));
    // mkostemp creates the file readable by its owner only, hence the wider mode. fsync comes
    // before the naming, so that the final name does not appear ahead of its data.
    const bool written = ::fchmod(fd, 0644) == 0 && writeAll(fd, bytes) && ::fsync(fd) == 0;
    const bool closed = ::close(fd) == 0;
    if (!written || !closed) {
        // Kept now, because unlink may change errno.
        const int err = errno;
        ::unlink(tmp.c_str());
        return failed("cannot write in " + dir.string() + ": " + std::strerror(err));
    }
    // This outcome stands only if all 10000 names are taken, for example "photo.jpg" and
    // "photo-1.jpg" to "photo-9999.jpg".
    SaveOutcome outcome = failed("no free name for " + base + " in " + dir.string());
    for (int n = 0; n < 10000; ++n) {
        const auto target = dir / numbered(base, n);
        if (giveName(tmp, target) == 0) {
            outcome = SaveOutcome{SaveOutcome::Result::Saved, target, {}};
            break;
        }
        // Another number helps only against a taken name; any other error would come back each
        // time.
        if (errno != EEXIST) {
            outcome = failed("cannot create " + target.string() + ": " + std::strerror(errno));
            break;
        }
    }
    ::unlink(tmp.c_str());
    return outcome;
}

}  // namespace rt
