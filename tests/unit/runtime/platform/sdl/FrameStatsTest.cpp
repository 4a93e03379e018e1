#include "runtime/platform/sdl/FrameStats.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "fixtures/ScratchDir.h"

namespace rt {
namespace {

std::vector<std::vector<std::string>> rowsOf(const std::string& text) {
    std::vector<std::vector<std::string>> rows;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        std::vector<std::string> fields;
        std::istringstream in(line);
        for (std::string f; std::getline(in, f, '\t');)
            fields.push_back(f);
        rows.push_back(fields);
    }
    return rows;
}

// The benchmark's reading of the log: a header, then one complete line per frame with the costs
// it was given and what the process measured (clock, CPU time, resident memory).
TEST(FrameStats, LogsOneLinePerFrameUnderItsHeader) {
    testing::ScratchDir dir;
    const auto path = dir / "frames.tsv";
    {
        auto stats = FrameStats::open(path.string());
        ASSERT_TRUE(stats);
        for (int i = 0; i < 30; ++i)
            stats->record({1.25 + i, i % 2 == 0, 100 * i, 7, 0.5 * i, i / 10}, nullptr);
    }
    const auto rows = rowsOf(testing::readFile(path));
    ASSERT_EQ(rows.size(), 31u);
    const auto& header = rows[0];
    ASSERT_EQ(header.size(), 14u);
    EXPECT_EQ(header[0], "frame");
    EXPECT_EQ(header[7], "rss_kb");
    EXPECT_EQ(header[12], "ahead_ms");
    EXPECT_EQ(header[13], "label");
    for (int i = 0; i < 30; ++i) {
        const auto& r = rows[i + 1];
        ASSERT_EQ(r.size(), header.size()) << "frame " << i + 1;
        EXPECT_EQ(r[0], std::to_string(i + 1));
        EXPECT_DOUBLE_EQ(std::stod(r[2]), 1.25 + i);
        EXPECT_EQ(r[4], i % 2 == 0 ? "1" : "0");
        EXPECT_EQ(r[5], std::to_string(100 * i));
        EXPECT_EQ(r[6], "7");
        EXPECT_GT(std::stod(r[1]), 1.7e12);  // milliseconds since 1970, well after 2023
        EXPECT_GT(std::stod(r[3]), 0.0);
        EXPECT_GT(std::stol(r[7]), 0);
        EXPECT_EQ(r[8], "0");  // no raster cache
        EXPECT_DOUBLE_EQ(std::stod(r[12]), 0.5 * i);
        EXPECT_EQ(r[13], std::to_string(i / 10));  // the step, say
    }
}

TEST(FrameStats, NoLogWithoutAWritableFile) {
    EXPECT_FALSE(FrameStats::open(""));
    EXPECT_FALSE(FrameStats::open("/nonexistent-dir/frames.tsv"));
}

}  // namespace
}  // namespace rt
