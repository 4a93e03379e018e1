#include "runtime/platform/browser/TimedHost.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <iterator>
#include <vector>

namespace rt {

namespace {

// The late frames named in the report, the heaviest first.
constexpr size_t kLateNamed = 12;

double nowMs() {
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

class TimedHost : public Host {
  public:
    TimedHost(long frames, double budgetMs, std::function<long()> label, std::ostream& out,
              bool listCosts)
        : m_inner(makeHeadlessHost(frames, true, [this] { m_drawnAt = nowMs(); })),
          m_budget(budgetMs),
          m_label(std::move(label)),
          m_out(out),
          m_listCosts(listCosts) {}

    ~TimedHost() override {
        if (m_frames.empty())
            return;
        // The first second is the preloader's start-up, whatever the platform.
        const size_t skip = std::min(m_frames.size(), size_t(24));
        std::vector<Frame> counted(m_frames.begin() + long(skip), m_frames.end());
        std::vector<Frame> late;
        std::copy_if(counted.begin(), counted.end(), std::back_inserter(late),
                     [this](const Frame& f) { return f.ms > m_budget; });
        auto byCost = [](const Frame& a, const Frame& b) { return a.ms > b.ms; };
        std::sort(counted.begin(), counted.end(), byCost);
        std::sort(late.begin(), late.end(), byCost);
        const double median = counted.empty() ? 0 : counted[counted.size() / 2].ms;
        const double slowest = counted.empty() ? 0 : counted.front().ms;
        const Frame& most =
            *std::max_element(m_frames.begin(), m_frames.end(),
                              [](const Frame& a, const Frame& b) { return a.aheadMs < b.aheadMs; });
        const double ahead = most.aheadMs;
        m_out << "frames: " << m_frames.size() << ", late after the first second: " << late.size()
              << " (budget " << m_budget << " ms), median " << median << " ms, slowest " << slowest
              << " ms\n";
        // In the page the spare time is the main thread's too: a turn longer than a frame
        // delays the next one there, so such turns after the first second count as late.
        const long lateTurns =
            std::count_if(m_frames.begin() + long(skip), m_frames.end(),
                          [this](const Frame& f) { return f.aheadMs > m_budget; });
        m_out << "most work in one frame's spare time (drawing ahead, art, sounds): " << ahead
              << " ms (frame " << most.number << ", step " << most.label << "); spare turns over "
              << "the budget after the first second: " << lateTurns << "\n";
        m_out << "late frames (frame, step, ms):";
        for (size_t i = 0; i < std::min(late.size(), kLateNamed); ++i)
            m_out << (i ? "; " : " ") << late[i].number << ", " << late[i].label << ", "
                  << late[i].ms;
        m_out << (late.size() > kLateNamed ? "; ...\n" : "\n");
        // The heaviest frames, late or not: where the next late one will come from.
        m_out << "heaviest frames (frame, step, ms):";
        for (size_t i = 0; i < std::min(counted.size(), size_t(5)); ++i)
            m_out << (i ? "; " : " ") << counted[i].number << ", " << counted[i].label << ", "
                  << counted[i].ms;
        m_out << "\n";
        if (m_listCosts)
            listCosts();
        m_out.flush();
    }

    void stepFrame(Application& app) override {
        const double start = nowMs();
        m_drawnAt = start;
        m_inner->stepFrame(app);
        const double end = nowMs();
        m_frames.push_back({long(m_frames.size()) + 1, m_label ? m_label() : 0, m_drawnAt - start,
                            end - m_drawnAt});
    }
    void run(Application& app) override { m_inner->run(app); }
    void requestExit() override { m_inner->requestExit(); }

  private:
    struct Frame {
        long number, label;
        double ms;       // the frame and its picture
        double aheadMs;  // the work done after it, in its spare time
    };

    // One line, every frame from the first, in microseconds' steps: the benchmark picks the
    // frames it measures by their place.
    void listCosts() {
        m_out << "frame costs (ms):";
        char text[32];
        for (const Frame& f : m_frames) {
            std::snprintf(text, sizeof text, " %.3f", f.ms);
            m_out << text;
        }
        m_out << "\n";
    }

    std::unique_ptr<Host> m_inner;
    double m_budget;
    std::function<long()> m_label;
    std::ostream& m_out;
    bool m_listCosts;
    double m_drawnAt = 0;
    std::vector<Frame> m_frames;
};

}  // namespace

std::unique_ptr<Host> timeFrames(long frames, double budgetMs, std::function<long()> label,
                                 std::ostream& out, bool listCosts) {
    return std::make_unique<TimedHost>(frames, budgetMs, std::move(label), out, listCosts);
}

}  // namespace rt
