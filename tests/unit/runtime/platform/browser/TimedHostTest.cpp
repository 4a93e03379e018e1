#include "runtime/platform/browser/TimedHost.h"

#include <gtest/gtest.h>

#include <chrono>
#include <sstream>
#include <thread>

#include "runtime/application/Application.h"

namespace rt {
namespace {

// Each frame takes as long as it is told to.
class SlowHost : public Host {
  public:
    explicit SlowHost(std::vector<int> ms) : m_ms(std::move(ms)) {}
    void stepFrame(Application&) override {
        std::this_thread::sleep_for(std::chrono::milliseconds(m_ms.at(m_frame++)));
    }
    void run(Application&) override {}
    void requestExit() override {}

  private:
    std::vector<int> m_ms;
    size_t m_frame = 0;
};

// The benchmark picks frames by their place in the list: one cost per frame, in order.
TEST(TimedHost, ListsEveryFramesCostInOrderWhenAsked) {
    Application app(1280, 768, 24);
    std::ostringstream out;
    const std::vector<int> ms = {0, 30, 0, 12};
    {
        auto host = timeFrames(std::make_unique<SlowHost>(ms), 1000.0 / 24, out, true);
        for (size_t i = 0; i < ms.size(); ++i)
            host->stepFrame(app);
    }
    const std::string text = out.str();
    const size_t at = text.find("frame costs (ms):");
    ASSERT_NE(at, std::string::npos) << text;
    std::istringstream list(text.substr(at + 17));
    std::vector<double> costs;
    for (double c; list >> c;)
        costs.push_back(c);
    ASSERT_EQ(costs.size(), ms.size()) << text;
    // Lower bounds only: a loaded machine may take longer, never shorter.
    for (size_t i = 0; i < ms.size(); ++i)
        EXPECT_GE(costs[i], ms[i]) << "frame " << i;
}

TEST(TimedHost, ListsNothingUnlessAsked) {
    Application app(1280, 768, 24);
    std::ostringstream out;
    {
        auto host = timeFrames(std::make_unique<SlowHost>(std::vector<int>{0}), 41.7, out);
        host->stepFrame(app);
    }
    EXPECT_NE(out.str().find("frames: 1"), std::string::npos) << out.str();
    EXPECT_EQ(out.str().find("frame costs"), std::string::npos) << out.str();
}

}  // namespace
}  // namespace rt
