/*
 * Exercises PrivateFiles, which keeps small text records in a folder of its own, and
 * writeFileAtomically, which swaps in a whole file at once. Record tests go through a scratch
 * directory and compare three things: the return value, the raw bytes on disk and the trace log.
 * The log is shared state, so it is cleared before a check that depends on what was or was not
 * logged.
 */
#include "runtime/storage/PrivateFiles.h"

#include <gtest/gtest.h>

#include "fixtures/QuietTrace.h"
#include "fixtures/ScratchDir.h"
#include "runtime/core/Trace.h"
#include "runtime/storage/AtomicFile.h"

namespace rt {
namespace {

using testing::readFile;
using testing::ScratchDir;
using testing::writeFile;

// Builds the on-disk form by hand: a two-byte count, high byte first, then the bytes. The count is
// independent of the real length, so record(10, "12345") gives 00 0A and only five bytes, a
// truncated record.
std::string record(std::size_t count, const std::string& bytes) {
    return std::string{static_cast<char>(count >> 8), static_cast<char>(count & 0xFF)} + bytes;
}

// Counts direct children, folders included, without descending; a temporary file left beside the
// target would raise the number.
std::size_t entriesIn(const std::filesystem::path& dir) {
    std::size_t n = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir))
        ++n;
    return n;
}

class PrivateFilesTest : public ::testing::Test {
  protected:
    rt::testing::QuietTrace quiet;
    void SetUp() override { clearTraceLog(); }

    ScratchDir dir;
    // Must stay below dir, because members are built in declaration order and this one needs the
    // path.
    PrivateFiles files{dir.path(), "tavi"};
};

TEST_F(PrivateFilesTest, WritesALengthPrefixedRecordAndReplacesIt) {
    EXPECT_FALSE(files.exists("privacy.ptx"));
    EXPECT_EQ(files.readRecord("privacy.ptx"), std::nullopt);
    EXPECT_EQ(traceLog(), "");  // no record yet is the ordinary first run

    // The text is 25 code points but 30 bytes in UTF-8, so a prefix that counted characters would
    // fail the comparison.
    const std::string text = "Zásady ochrany soukromí 🚗";
    ASSERT_TRUE(files.writeRecord("privacy.ptx", text));
    EXPECT_EQ(files.directory(), dir / "tavi");
    EXPECT_EQ(readFile(dir / "tavi" / "privacy.ptx"), record(text.size(), text));
    EXPECT_TRUE(files.exists("privacy.ptx"));

    ASSERT_TRUE(files.writeRecord("privacy.ptx", "short"));
    EXPECT_EQ(files.readRecord("privacy.ptx"), "short");
    EXPECT_EQ(entriesIn(dir / "tavi"), 1u);  // no temporary file left behind
}

TEST_F(PrivateFilesTest, LengthLimitIsTheSixteenBitCount) {
    const std::string largest(PrivateFiles::kMaxRecordBytes, 'a');
    ASSERT_TRUE(files.writeRecord("r", largest));
    EXPECT_EQ(files.readRecord("r"), largest);

    EXPECT_FALSE(files.writeRecord("r", largest + "a"));
    EXPECT_NE(traceLog().find("limit"), std::string::npos);
    EXPECT_EQ(files.readRecord("r"), largest);  // the old record is untouched
    // Short enough to fit, but FF can never occur in UTF-8, so the refusal comes from the content.
    EXPECT_FALSE(files.writeRecord("r", "\xff\xfe"));
}

TEST_F(PrivateFilesTest, DamagedRecordsReadAsNoRecord) {
    // The explicit length of 3 in the last case keeps the bytes after the NUL, where a plain
    // literal would end.
    const std::pair<const char*, std::string> cases[] = {
        {"empty file", ""},
        {"one byte", "\x01"},
        {"truncated", record(10, "12345")},
        {"overlong", record(3, "12345")},
        {"not UTF-8", record(2, "\xc3\x28")},
        {"embedded NUL", record(3, std::string("a\0b", 3))},
    };
    std::filesystem::create_directories(files.directory());
    for (const auto& [what, bytes] : cases) {
        SCOPED_TRACE(what);
        clearTraceLog();
        writeFile(files.directory() / "r", bytes);
        EXPECT_EQ(files.readRecord("r"), std::nullopt);
        EXPECT_NE(traceLog().find("ignoring"), std::string::npos) << traceLog();
    }
}

TEST_F(PrivateFilesTest, OnlyPlainFileNamesAreAccepted) {
    writeFile(dir / "outside", record(1, "x"));
    for (const char* name :
         {"", "../outside", "a/b", "..", ".", ".hidden", "x..y", "/etc/passwd"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(files.writeRecord(name, "x"));
        EXPECT_FALSE(files.exists(name));
        EXPECT_EQ(files.readRecord(name), std::nullopt);
    }
    EXPECT_EQ(readFile(dir / "outside"), record(1, "x"));
    // A refused name must be turned down before the folder is created.
    EXPECT_FALSE(std::filesystem::exists(files.directory()));
}

TEST(AtomicFile, ReplacesWholeFileOrLeavesItAlone) {
    const rt::testing::QuietTrace quiet;
    clearTraceLog();
    ScratchDir dir;
    const auto target = dir / "picture.jpg";
    writeFile(target, "old");
    ASSERT_TRUE(writeFileAtomically(target, std::string("new\0bytes", 9)));
    EXPECT_EQ(readFile(target), std::string("new\0bytes", 9));
    EXPECT_EQ(entriesIn(dir.path()), 1u);

    EXPECT_FALSE(writeFileAtomically(dir / "missing" / "x", "data"));
    EXPECT_NE(traceLog().find("missing"), std::string::npos);
    // A folder in the way cannot be replaced; the attempt leaves nothing behind.
    std::filesystem::create_directories(dir / "folder");
    EXPECT_FALSE(writeFileAtomically(dir / "folder", "data"));
    EXPECT_TRUE(std::filesystem::is_directory(dir / "folder"));
    // The two entries are picture.jpg and folder, so neither failed write left a temporary file.
    EXPECT_EQ(entriesIn(dir.path()), 2u);
}

}  // namespace
}  // namespace rt
