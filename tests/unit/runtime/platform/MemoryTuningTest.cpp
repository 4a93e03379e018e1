#include "runtime/platform/MemoryTuning.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace rt {
namespace {

#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)

long residentKb() {
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> f{std::fopen("/proc/self/status", "r"),
                                                      std::fclose};
    char line[256];
    while (f && std::fgets(line, sizeof line, f.get()))
        if (std::strncmp(line, "VmRSS:", 6) == 0)
            return std::strtol(line + 6, nullptr, 10);
    return -1;
}

struct Free {
    void operator()(char* p) const { std::free(p); }
};

// A screen's worth of small pictures, freed but for one in eight: what stays live pins the
// holes between, so the heap's top cannot shrink and the holes stay resident.
class FragmentedHeap : public ::testing::Test {
  protected:
    static constexpr std::size_t kBlock = 48 * 1024;  // under the mapping threshold
    static constexpr int kBlocks = 640;               // 30 MB

    void SetUp() override {
        keepLargeBuffersOutOfTheHeap();
        giveBackFreedMemory(0);  // what earlier tests left
        std::vector<std::unique_ptr<char, Free>> blocks;
        for (int i = 0; i < kBlocks; ++i) {
            blocks.emplace_back(static_cast<char*>(std::malloc(kBlock)));
            std::memset(blocks.back().get(), 0x5a, kBlock);
        }
        for (int i = 0; i < kBlocks; ++i)
            if (i % 8 == 7)
                m_kept.push_back(std::move(blocks[i]));
        blocks.clear();
        m_before = residentKb();
    }

    std::vector<std::unique_ptr<char, Free>> m_kept;
    long m_before = 0;
};

TEST_F(FragmentedHeap, GivesTheFreedPagesBackAndKeepsWhatIsLive) {
    ASSERT_TRUE(giveBackFreedMemory(16u << 20));
    // Seven blocks in eight were freed: most of their 26 MB leave the process.
    EXPECT_LT(residentKb(), m_before - 20 * 1024);
    for (const auto& kept : m_kept)
        for (std::size_t i = 0; i < kBlock; i += 4096)
            ASSERT_EQ(kept.get()[i], 0x5a);
}

TEST_F(FragmentedHeap, LeavesTheHeapsAloneWhenLittleLiesFree) {
    EXPECT_FALSE(giveBackFreedMemory(std::size_t(1) << 40));
    EXPECT_GT(residentKb(), m_before - 4 * 1024);
}

TEST_F(FragmentedHeap, GivesBackOnlyWhatWasFreedSinceTheLastTime) {
    FreedMemoryGiver giver(16u << 20);
    ASSERT_TRUE(giver.check());
    const long given = residentKb();
    // The same holes, given back already: no second trim for them.
    EXPECT_FALSE(giver.check());
    // The next screen uses the holes again, then leaves: what it freed is given back.
    std::vector<std::unique_ptr<char, Free>> more;
    for (int i = 0; i < kBlocks; ++i) {
        more.emplace_back(static_cast<char*>(std::malloc(kBlock)));
        std::memset(more.back().get(), 0x33, kBlock);
    }
    EXPECT_FALSE(giver.check());
    for (int i = 0; i < kBlocks; ++i)
        if (i % 8 == 7)
            m_kept.push_back(std::move(more[i]));
    more.clear();
    EXPECT_TRUE(giver.check());
    EXPECT_LT(residentKb(), given + 8 * 1024);
}

#endif

}  // namespace
}  // namespace rt
