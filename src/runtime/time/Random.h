#pragma once
// The one seeded source of every random choice, so that a run can be replayed.
#include <cstdint>
#include <random>

namespace rt {

class Random {
  public:
    explicit Random(uint64_t seed = 1) : m_engine(seed) {}
    void seed(uint64_t s) { m_engine.seed(s); }
    // In [0, 1).
    double next() { return std::uniform_real_distribution<double>(0.0, 1.0)(m_engine); }
    // In [lo, hi] inclusive.
    int nextInt(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(m_engine); }

  private:
    std::mt19937_64 m_engine;
};

}  // namespace rt
