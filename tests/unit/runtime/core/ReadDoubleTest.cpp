// The browser build's double reader must read exactly what std::from_chars reads: the same value,
// the same stop and the same error, so that art, scripts and answers mean the same in the page.
#include "runtime/core/ReadDouble.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <string_view>

namespace {

TEST(ReadDouble, ReadsWhatFromCharsReads) {
    const char* cases[] = {"1.5",      "-2e3",   "42",       "0",      "-0",           ".5",
                           "5.",       "1e",     "1e+",      "1.5px",  "+1",           " 1",
                           "\t2",      "",       "-",        ".",      "abc",          "0x10",
                           "-0X1p3",   "0x",     "inf",      "-inf",   "nan",          "INF",
                           "infinity", "1e999",  "-1e999",   "1e-999", "3.14159e-2,4", "007",
                           "1_000",    "12e3.5", "2.5e-3xyz"};
    for (const char* text : cases) {
        const char* end = text + std::strlen(text);
        double expected = -7, got = -7;
        const auto want = std::from_chars(text, end, expected);
        const auto have = rt::readDouble(text, end, got);
        SCOPED_TRACE(text);
        EXPECT_EQ(have.ec, want.ec);
        EXPECT_EQ(have.ptr - text, want.ptr - text);
        if (std::isnan(expected))
            EXPECT_TRUE(std::isnan(got));
        else
            EXPECT_EQ(got, expected);
    }
}

TEST(ReadDouble, StopsAtTheEndOfTheRangeNotOfTheString) {
    const std::string_view text = "12345";
    double v = 0;
    const auto r = rt::readDouble(text.data(), text.data() + 2, v);
    EXPECT_EQ(r.ec, std::errc{});
    EXPECT_EQ(r.ptr, text.data() + 2);
    EXPECT_EQ(v, 12);
}

}  // namespace
