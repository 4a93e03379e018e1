/*
 * Checks which addresses UrlOpener accepts, how it hands one to the system launcher, and where
 * DeviceInfo finds the manufacturer's name. Record mode only keeps the addresses, while the launch
 * test puts its own xdg-open first on PATH and reads back what it received. The DeviceInfo test
 * feeds it small os-release files.
 */
#include "runtime/services/UrlOpener.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "fixtures/QuietTrace.h"
#include "fixtures/ScratchDir.h"
#include "runtime/core/Trace.h"
#include "runtime/services/DeviceInfo.h"

namespace rt {
namespace {

using testing::readFile;
using testing::ScratchDir;
using testing::writeFile;

TEST(UrlOpener, RecordModeKeepsWebAddressesAndRefusesOthers) {
    const rt::testing::QuietTrace quiet;
    UrlOpener opener(UrlOpener::Mode::Record);
    EXPECT_TRUE(opener.open("https://example.com/privacy?lang=cs"));
    EXPECT_TRUE(opener.open("http://example.com/"));
    for (const char* bad : {"file:///etc/passwd", "javascript:alert(1)", "ftp://x/", "", "nope"}) {
        EXPECT_FALSE(opener.open(bad)) << bad;
    }
    // Accepted addresses are kept in the order they were opened, and refused ones leave no trace
    // in the list.
    EXPECT_EQ(opener.opened(), (std::vector<std::string>{"https://example.com/privacy?lang=cs",
                                                         "http://example.com/"}));
}

TEST(UrlOpener, LaunchPassesTheUrlLiterallyAndLeavesNoZombie) {
    ScratchDir dir;
    const auto args = dir / "args.txt";
    // The script writes to a temporary name and then renames it, so once args.txt exists it is
    // complete and the polling loop cannot read half a line.
    writeFile(dir / "xdg-open", "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" + args.string() + ".tmp'\n" +
                                    "mv '" + args.string() + ".tmp' '" + args.string() + "'\n");
    ::chmod((dir / "xdg-open").c_str(), 0755);
    // Copied into a string because a later setenv may invalidate the pointer getenv returned.
    const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    ::setenv("PATH", (dir.path().string() + ":/usr/bin:/bin").c_str(), 1);

    UrlOpener opener;
    const std::string url = "https://example.com/a?x=$(id>pwned)&y=;id>pwned2;`id>pwned3`";
    EXPECT_TRUE(opener.open(url));
    ::setenv("PATH", oldPath.c_str(), 1);

    // The launcher is nobody's child of ours: nothing is left to reap.
    int status = 0;
    // A return of 0 would mean a child still running, and a process id one that had ended
    // unreaped; -1 with ECHILD means there are no children at all.
    EXPECT_EQ(::waitpid(-1, &status, WNOHANG), -1);
    EXPECT_EQ(errno, ECHILD);

    // The launcher is not our child and cannot be waited for, so its output file is polled for up
    // to 3 s.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    while (!std::filesystem::exists(args) && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_EQ(readFile(args), url + "\n");
    for (const char* marker : {"pwned", "pwned2", "pwned3"}) {
        EXPECT_FALSE(std::filesystem::exists(std::filesystem::current_path() / marker)) << marker;
    }
}

TEST(DeviceInfo, ManufacturerIsTheSystemNameUnlessSet) {
    ScratchDir dir;
    writeFile(dir / "os-release",
              "NAME=Debian\n# comment\nPRETTY_NAME=\"Debian GNU/Linux 12 "
              "\\\"bookworm\\\"\"\nID=debian\n");
    // PRETTY_NAME wins over the NAME above it, and its outer quotes and backslash escapes are
    // removed.
    EXPECT_EQ(DeviceInfo(dir / "os-release").manufacturer(), "Debian GNU/Linux 12 \"bookworm\"");

    // With no PRETTY_NAME the plain NAME is used, and single quotes are stripped as well.
    writeFile(dir / "bare", "NAME='Fedora Linux'\n");
    EXPECT_EQ(DeviceInfo(dir / "bare").manufacturer(), "Fedora Linux");

    EXPECT_EQ(DeviceInfo(dir / "missing").manufacturer(), "Linux");  // uname's sysname

    // A name set by hand takes precedence even though the file here has a usable one.
    DeviceInfo overridden(dir / "os-release");
    overridden.setManufacturer("Samsung");
    EXPECT_EQ(overridden.manufacturer(), "Samsung");
}

}  // namespace
}  // namespace rt
