/*
 * Steps a fresh Application through the host that timeFrames returns and checks the text it leaves
 * in a stream, with and without the per-frame list.
 */
#include "runtime/platform/browser/TimedHost.h"

#include <gtest/gtest.h>

#include <sstream>

#include "runtime/application/Application.h"

namespace rt {
namespace {

std::string report(int frames, bool listCosts) {
    Application app(320, 200, 24);
    std::ostringstream out;
    {
        // The inner scope ends the host before out is read, so whatever it writes on destruction
        // is included.
        auto host = timeFrames(frames, 1000.0 / 24, nullptr, out, listCosts);
        for (int i = 0; i < frames; ++i)
            host->stepFrame(app);
    }
    return out.str();
}

// The benchmark picks frames by their place in the list: one cost per frame, from the first.
TEST(TimedHost, ListsOneCostPerFrameWhenAsked) {
    const std::string text = report(30, true);
    const size_t at = text.find("frame costs (ms):");
    ASSERT_NE(at, std::string::npos) << text;
    // The label is 17 characters long; the numbers run from there to the line's end.
    std::istringstream list(text.substr(at + 17, text.find('\n', at) - at - 17));
    int count = 0;
    for (double ms; list >> ms; ++count)
        EXPECT_GE(ms, 0.0);
    EXPECT_EQ(count, 30) << text;
}

TEST(TimedHost, ListsNothingUnlessAsked) {
    const std::string text = report(3, false);
    EXPECT_NE(text.find("frames: 3"), std::string::npos) << text;
    EXPECT_EQ(text.find("frame costs"), std::string::npos) << text;
}

}  // namespace
}  // namespace rt
