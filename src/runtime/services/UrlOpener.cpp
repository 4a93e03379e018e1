#include "runtime/services/UrlOpener.h"

#include "runtime/services/ExecutablePath.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <optional>

#include "runtime/core/Trace.h"
#include "runtime/net/WebUrl.h"

#if defined(__EMSCRIPTEN__)
#include "runtime/platform/browser/BrowserPage.h"
#endif

extern char** environ;

namespace rt {
namespace {}  // namespace

bool UrlOpener::open(std::string_view url) {
    const std::string text(url);
    if (!isWebUrl(text)) {
        trace("UrlOpener: refused " + text + " (only http and https addresses are opened)");
        return false;
    }
    if (m_mode == Mode::Launch && !launch(text))
        return false;
    m_opened.push_back(text);
    trace("UrlOpener: opened " + text);
    return true;
}

// Double fork: the browser launcher is handed to init at once, so it is never our zombie and
// we never wait for a browser to close. Everything is prepared before fork(): the children only
// make async-signal-safe calls.
bool UrlOpener::launch(const std::string& url) {
#if defined(__EMSCRIPTEN__)
    // A new tab, opened within the player's own click (input is handled as the page receives
    // it), so that no popup blocker stops it.
    if (browser::openInNewTab(url))
        return true;
    trace("UrlOpener: cannot open " + url + " (the browser refused a new tab)");
    return false;
#endif
    const auto program = findOnPath("xdg-open");
    if (!program) {
        trace("UrlOpener: cannot open " + url + " (xdg-open is not installed)");
        return false;
    }
    const std::string path = program->string();
    char* const argv[] = {const_cast<char*>("xdg-open"), const_cast<char*>(url.c_str()), nullptr};
    const int devNull = ::open("/dev/null", O_RDWR | O_CLOEXEC);

    const pid_t child = ::fork();
    if (child < 0) {
        if (devNull >= 0)
            ::close(devNull);
        trace("UrlOpener: cannot open " + url + " (fork failed)");
        return false;
    }
    if (child == 0) {
        ::setsid();
        if (::fork() == 0) {
            if (devNull >= 0)
                ::dup2(devNull, STDIN_FILENO);
            ::execve(path.c_str(), argv, environ);
            ::_exit(127);
        }
        ::_exit(0);
    }
    if (devNull >= 0)
        ::close(devNull);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return true;
}

}  // namespace rt
