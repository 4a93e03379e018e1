// Raster workers run every item of a batch exactly once, spread over their threads, and return
// only when the whole batch is done; the caller's own part runs on the caller.
#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <thread>
#include <vector>

#include "runtime/render/RasterWorkers.h"

namespace rt {
namespace {

struct Batch {
    unsigned threads;
    size_t count;
};

class RasterWorkersBatch : public ::testing::TestWithParam<Batch> {};

TEST_P(RasterWorkersBatch, RunsEveryItemOnceAndTheCallersPartOnTheCaller) {
    const auto [threads, count] = GetParam();
    RasterWorkers workers(threads);
    for (int round = 0; round < 3; ++round) {  // the threads serve batch after batch
        std::vector<std::atomic<int>> runs(count);
        std::thread::id firstRanOn;
        workers.run(
            count, [&](size_t i) { runs[i].fetch_add(1); },
            [&] { firstRanOn = std::this_thread::get_id(); });
        for (size_t i = 0; i < count; ++i)
            EXPECT_EQ(runs[i].load(), 1) << "item " << i;
        EXPECT_EQ(firstRanOn, std::this_thread::get_id());
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, RasterWorkersBatch,
                         ::testing::Values(Batch{0, 5}, Batch{3, 0}, Batch{3, 1}, Batch{3, 2},
                                           Batch{3, 200}, Batch{6, 7}));

TEST(RasterWorkers, ShareTheWorkBetweenThreads) {
    RasterWorkers workers(3);
    std::mutex m;
    std::set<std::thread::id> seen;
    std::atomic<int> waiting{0};
    // Each item waits a little for the others, so that one thread cannot take them all.
    workers.run(4, [&](size_t) {
        {
            std::lock_guard lock(m);
            seen.insert(std::this_thread::get_id());
        }
        ++waiting;
        for (int spin = 0; spin < 2000 && waiting.load() < 4; ++spin)
            std::this_thread::sleep_for(std::chrono::microseconds(50));
    });
    EXPECT_GT(seen.size(), 1u);
}

}  // namespace
}  // namespace rt
