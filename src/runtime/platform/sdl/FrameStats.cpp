#include "runtime/platform/sdl/FrameStats.h"

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <ctime>

#include "runtime/core/Trace.h"
#include "runtime/render/RasterCache.h"

namespace rt {

namespace {

double processCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// Wall-clock time, so that the benchmark can relate frames to the moment it started the program.
double epochMs() {
    using namespace std::chrono;
    return double(duration_cast<microseconds>(system_clock::now().time_since_epoch()).count()) /
           1e3;
}

}  // namespace

long FrameStats::residentKb() const {
    if (m_statm < 0)
        return 0;
    // Read again from the start of the one open descriptor: opening the file each frame would
    // cost more than the frame being measured.
    char text[128];
    const ssize_t n = pread(m_statm, text, sizeof text - 1, 0);
    if (n <= 0)
        return 0;
    text[n] = '\0';
    long size = 0, resident = 0;
    if (std::sscanf(text, "%ld %ld", &size, &resident) != 2)
        return 0;
    return resident * m_pageKb;
}

std::unique_ptr<FrameStats> FrameStats::open(const std::string& path) {
    if (path.empty())
        return nullptr;
    auto stats = std::make_unique<FrameStats>(path);
    if (!stats->ok()) {
        trace("frame stats: cannot write " + path);
        return nullptr;
    }
    return stats;
}

FrameStats::FrameStats(const std::string& path)
    : m_file(std::fopen(path.c_str(), "w")),
      m_statm(::open("/proc/self/statm", O_RDONLY | O_CLOEXEC)),
      m_pageKb(sysconf(_SC_PAGESIZE) / 1024) {
    if (m_file)
        std::fputs(
            "frame\twall_ms\tframe_ms\tcpu_ms\tpresented\tuploaded_px\tshown_px\trss_kb\tcache_"
            "bytes\t"
            "cache_budget\tcache_hits\tcache_misses\n",
            m_file);
}

FrameStats::~FrameStats() {
    if (m_file)
        std::fclose(m_file);
    if (m_statm >= 0)
        ::close(m_statm);
}

void FrameStats::record(const FrameCost& cost, const RasterCache* cache) {
    if (!m_file)
        return;
    std::fprintf(m_file, "%lld\t%.3f\t%.3f\t%.3f\t%d\t%lld\t%lld\t%ld\t%zu\t%zu\t%lld\t%lld\n",
                 static_cast<long long>(++m_frame), epochMs(), cost.frameMs, processCpuMs(),
                 cost.presented ? 1 : 0, static_cast<long long>(cost.uploadedPixels),
                 static_cast<long long>(cost.shownPixels), residentKb(), cache ? cache->bytes() : 0,
                 cache ? cache->budget() : 0, static_cast<long long>(cache ? cache->hits() : 0),
                 static_cast<long long>(cache ? cache->misses() : 0));
    // Flushed each frame: the benchmark may stop the program at any moment.
    std::fflush(m_file);
}

}  // namespace rt
