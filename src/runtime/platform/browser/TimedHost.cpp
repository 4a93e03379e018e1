#include "runtime/platform/browser/TimedHost.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace rt {

namespace {

double nowMs() {
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

class TimedHost : public Host {
  public:
    TimedHost(std::unique_ptr<Host> inner, double budgetMs, std::ostream& out, bool listCosts)
        : m_inner(std::move(inner)), m_budget(budgetMs), m_out(out), m_listCosts(listCosts) {}

    ~TimedHost() override {
        if (m_costs.empty())
            return;
        // The first second is the preloader's start-up, whatever the platform.
        const size_t skip = std::min(m_costs.size(), size_t(24));
        const long late = std::count_if(m_costs.begin() + long(skip), m_costs.end(),
                                        [this](double ms) { return ms > m_budget; });
        std::vector<double> sorted(m_costs.begin() + long(skip), m_costs.end());
        std::sort(sorted.begin(), sorted.end());
        const double median = sorted.empty() ? 0 : sorted[sorted.size() / 2];
        const double slowest = sorted.empty() ? 0 : sorted.back();
        m_out << "frames: " << m_costs.size() << ", late after the first second: " << late
              << " (budget " << m_budget << " ms), median " << median << " ms, slowest " << slowest
              << " ms\n";
        if (m_listCosts)
            listCosts();
        m_out.flush();
    }

    void stepFrame(Application& app) override {
        const double start = nowMs();
        m_inner->stepFrame(app);
        m_costs.push_back(nowMs() - start);
    }
    void run(Application& app) override { m_inner->run(app); }
    void requestExit() override { m_inner->requestExit(); }

  private:
    // One line, every frame from the first, in microseconds' steps: the benchmark picks the
    // frames it measures by their place.
    void listCosts() {
        m_out << "frame costs (ms):";
        char text[32];
        for (double ms : m_costs) {
            std::snprintf(text, sizeof text, " %.3f", ms);
            m_out << text;
        }
        m_out << "\n";
    }

    std::unique_ptr<Host> m_inner;
    double m_budget;
    std::ostream& m_out;
    bool m_listCosts;
    std::vector<double> m_costs;
};

}  // namespace

std::unique_ptr<Host> timeFrames(std::unique_ptr<Host> inner, double budgetMs, std::ostream& out,
                                 bool listCosts) {
    return std::make_unique<TimedHost>(std::move(inner), budgetMs, out, listCosts);
}

}  // namespace rt
