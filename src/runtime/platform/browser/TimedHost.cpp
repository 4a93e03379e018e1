#include "runtime/platform/browser/TimedHost.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <vector>

namespace rt {

namespace {

class TimedHost : public Host {
  public:
    TimedHost(std::unique_ptr<Host> inner, double budgetMs, std::ostream& out)
        : m_inner(std::move(inner)), m_budget(budgetMs), m_out(out) {}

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
        m_out.flush();
    }

    void stepFrame(Application& app) override {
        const double start = emscripten_get_now();
        m_inner->stepFrame(app);
        m_costs.push_back(emscripten_get_now() - start);
    }
    void run(Application& app) override { m_inner->run(app); }
    void requestExit() override { m_inner->requestExit(); }

  private:
    std::unique_ptr<Host> m_inner;
    double m_budget;
    std::ostream& m_out;
    std::vector<double> m_costs;
};

}  // namespace

std::unique_ptr<Host> timeFrames(std::unique_ptr<Host> inner, double budgetMs, std::ostream& out) {
    return std::make_unique<TimedHost>(std::move(inner), budgetMs, out);
}

}  // namespace rt
