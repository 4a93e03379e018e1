#include "runtime/platform/sdl/FrameStats.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <type_traits>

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

long FrameStats::readResidentKb() const {
    if (m_statm < 0)
        return 0;
    // Read again from the start of the one open descriptor: opening the file each time would
    // cost more than the frame being measured.
    char text[128];
    const ssize_t n = pread(m_statm, text, sizeof text, 0);
    if (n <= 0)
        return 0;
    // "size resident shared ...", in pages.
    const char* const end = text + n;
    const char* at = std::find(static_cast<const char*>(text), end, ' ');
    long resident = 0;
    if (at == end || std::from_chars(at + 1, end, resident).ec != std::errc())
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
            "cache_budget\tcache_hits\tcache_misses\tahead_ms\tlabel\n",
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
    // Formatted by hand and flushed twice a second: the log must cost far less than the resting
    // frame it describes, and the benchmark reads it only as whole lines.
    char line[256];
    char* at = line;
    char* const end = line + sizeof line - 1;  // room for the separator after the last field
    auto field = [&](auto value, bool last = false) {
        if constexpr (std::is_floating_point_v<decltype(value)>)
            at = std::to_chars(at, end, value, std::chars_format::fixed, 3).ptr;
        else
            at = std::to_chars(at, end, value).ptr;
        if (at < end)
            *at++ = last ? '\n' : '\t';
    };
    field(static_cast<long long>(++m_frame));
    field(epochMs());
    field(cost.frameMs);
    field(processCpuMs());
    field(cost.presented ? 1 : 0);
    field(static_cast<long long>(cost.uploadedPixels));
    field(static_cast<long long>(cost.shownPixels));
    // Memory grows with what is drawn: read on every frame that showed something, and a few
    // times a second besides (background work), which is cheaper than on every resting frame.
    if (cost.presented || m_frame % kResidentEvery == 1)
        m_residentKb = readResidentKb();
    field(m_residentKb);
    field(cache ? cache->bytes() : 0);
    field(cache ? cache->budget() : 0);
    field(static_cast<long long>(cache ? cache->hits() : 0));
    field(static_cast<long long>(cache ? cache->misses() : 0));
    field(cost.aheadMs);
    field(cost.label, true);
    std::fwrite(line, 1, static_cast<size_t>(at - line), m_file);
    if (m_frame % kFlushEvery == 0)
        std::fflush(m_file);
}

}  // namespace rt
