#include "runtime/storage/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <string>

#include "runtime/core/Trace.h"

namespace rt {
namespace {

// Owns a file descriptor; closes it on every exit path.
class Fd {
  public:
    explicit Fd(int fd) : m_fd(fd) {}
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    ~Fd() { reset(); }
    int get() const { return m_fd; }
    // Closes now and reports whether close succeeded (a failed close can mean lost data).
    bool reset() {
        if (m_fd < 0)
            return true;
        const int rc = ::close(m_fd);
        m_fd = -1;
        return rc == 0;
    }

  private:
    int m_fd;
};

bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

// Why a write failed: the system's reason, then the step it failed at.
struct Failure {
    const char* step = nullptr;
    int err = 0;
    std::string text() const { return std::string(std::strerror(err)) + " (" + step + ")"; }
};

std::optional<Failure> writeAndRename(const std::filesystem::path& path, std::string_view bytes,
                                      std::filesystem::perms mode) {
    const std::filesystem::path dir = path.has_parent_path() ? path.parent_path() : ".";
    // The temporary name starts with a dot so directory listings of saved files never show it.
    std::string tmpl = (dir / ("." + path.filename().string() + ".tmp-XXXXXX")).string();
    Fd fd(::mkostemp(tmpl.data(), O_CLOEXEC));
    if (fd.get() < 0)
        return Failure{"create temporary file", errno};

    auto abandon = [&](const char* step) {
        const int err = errno;
        fd.reset();
        ::unlink(tmpl.c_str());
        return Failure{step, err};
    };
    if (::fchmod(fd.get(), static_cast<mode_t>(mode)) != 0)
        return abandon("chmod");
    if (!writeAll(fd.get(), bytes))
        return abandon("write");
    if (::fsync(fd.get()) != 0)
        return abandon("fsync");
    if (!fd.reset()) {
        const int err = errno;
        ::unlink(tmpl.c_str());
        return Failure{"close", err};
    }
    if (::rename(tmpl.c_str(), path.c_str()) != 0) {
        const int err = errno;
        ::unlink(tmpl.c_str());
        return Failure{"rename", err};
    }
    // The rename itself lives in the directory; sync it so the new name survives a power cut.
    Fd dirFd(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dirFd.get() >= 0)
        ::fsync(dirFd.get());
    return std::nullopt;
}

}  // namespace

bool writeFileAtomically(const std::filesystem::path& path, std::string_view bytes,
                         std::filesystem::perms mode) {
    const auto failure = writeAndRename(path, bytes, mode);
    if (failure)
        trace("AtomicFile: cannot write " + path.string() + " (" + failure->step + ": " +
              std::strerror(failure->err) + ")");
    return !failure;
}

bool replacePlainFile(const std::filesystem::path& path, std::string_view bytes,
                      std::string& error) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
        error = S_ISDIR(st.st_mode) ? "it is a folder" : "it is not a plain file";
        return false;
    }
    const auto failure = writeAndRename(
        path, bytes,
        std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
            std::filesystem::perms::group_read | std::filesystem::perms::others_read);
    if (failure)
        error = failure->text();
    return !failure;
}

}  // namespace rt
