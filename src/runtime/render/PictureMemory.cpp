/*
 * Lends large zeroed blocks to cairo surfaces and takes them back when the surfaces are destroyed.
 * Making a surface takes a fitting kept block or allocates one, and ties a lease to the surface;
 * cairo ends the lease with the surface, which returns the block to the pool. Each lease shares
 * ownership of the pool, so the pool outlasts those surfaces. Kept blocks are freed by age as
 * frames pass, or oldest first beyond a byte limit. A mutex guards the list and the counters.
 */
#include "runtime/render/PictureMemory.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <vector>

namespace rt {

namespace {
// Smaller pictures come from the C library's heaps, which serve them without faults.
constexpr std::size_t kSmallest = 128 * 1024;
// A kept block serves a picture that needs at least this part of it.
constexpr std::size_t kFitNumerator = 2, kFitDenominator = 3;
}  // namespace

struct PictureMemory::Pool {
    struct Block {
        void* data;
        std::size_t bytes;
        int64_t keptSince;  // the frame it came back
    };
    std::mutex mutex;
    // In order of return, oldest first: giveBack appends and erasing keeps the order, which
    // shrinkTo relies on.
    std::vector<Block> kept;
    std::size_t keptBytes = 0;
    std::size_t ceiling;
    int64_t framesKept;
    int64_t frame = 0;
    int64_t fresh = 0, reused = 0;

    // Takes the smallest kept block that holds `bytes` and is not much larger; null when none.
    void* take(std::size_t bytes, std::size_t& got) {
        std::lock_guard lock(mutex);
        // A request for 200 KB accepts blocks of 200 to 300 KB, as twice the block may not exceed
        // three times the request.
        auto best = kept.end();
        for (auto it = kept.begin(); it != kept.end(); ++it)
            if (it->bytes >= bytes && it->bytes * kFitNumerator <= bytes * kFitDenominator &&
                (best == kept.end() || it->bytes < best->bytes))
                best = it;
        if (best == kept.end()) {
            ++fresh;
            return nullptr;
        }
        void* data = best->data;
        // The block's full size, which may exceed the request, so that the byte count stays right
        // when it comes back.
        got = best->bytes;
        keptBytes -= best->bytes;
        kept.erase(best);
        ++reused;
        return data;
    }
    void giveBack(void* data, std::size_t bytes) {
        std::lock_guard lock(mutex);
        kept.push_back({data, bytes, frame});
        keptBytes += bytes;
        // The new block counts too, so one larger than the ceiling is not kept.
        shrinkTo(ceiling);
    }
    // The blocks kept longest go first. Called with the mutex held.
    void shrinkTo(std::size_t most) {
        while (keptBytes > most && !kept.empty()) {
            keptBytes -= kept.front().bytes;
            std::free(kept.front().data);
            kept.erase(kept.begin());
        }
    }
    void nextFrame() {
        std::lock_guard lock(mutex);
        ++frame;
        std::erase_if(kept, [&](const Block& b) {
            // With 24 frames kept, a block returned in frame 10 stays through frame 34 and goes in
            // frame 35.
            if (frame - b.keptSince <= framesKept)
                return false;
            keptBytes -= b.bytes;
            std::free(b.data);
            return true;
        });
    }
    // No lease can be open here, since each one holds the pool; only kept blocks are left to free.
    ~Pool() {
        for (const Block& b : kept)
            std::free(b.data);
    }

    // What a surface made over kept memory carries, to give the memory back when it goes.
    struct Lease {
        std::shared_ptr<Pool> pool;
        void* data;
        std::size_t bytes;
    };
    // Holds the lease until giveBack has returned, so the pool cannot be destroyed while its mutex
    // is held.
    static void endLease(void* p) {
        std::unique_ptr<Lease> lease(static_cast<Lease*>(p));
        lease->pool->giveBack(lease->data, lease->bytes);
    }
};

namespace {
const cairo_user_data_key_t kLeaseKey{};
}  // namespace

PictureMemory::PictureMemory(std::size_t ceiling, int64_t framesKept)
    : m_pool(std::make_shared<Pool>()) {
    m_pool->ceiling = ceiling;
    m_pool->framesKept = framesKept;
}

PictureMemory::~PictureMemory() = default;

SurfacePtr PictureMemory::make(cairo_format_t format, int width, int height) {
    const int stride = cairo_format_stride_for_width(format, width);
    if (stride <= 0 || width <= 0 || height <= 0)
        return SurfacePtr{cairo_image_surface_create(format, width, height)};
    const std::size_t bytes = std::size_t(stride) * std::size_t(height);
    if (bytes < kSmallest)
        return SurfacePtr{cairo_image_surface_create(format, width, height)};
    std::size_t got = bytes;
    void* data = m_pool->take(bytes, got);
    if (data) {
        std::memset(data, 0, bytes);
    } else {
        // Fresh mapped pages are zero already.
        data = std::calloc(1, bytes);
        if (!data)
            return SurfacePtr{cairo_image_surface_create(format, width, height)};
    }
    SurfacePtr surface{cairo_image_surface_create_for_data(static_cast<unsigned char*>(data),
                                                           format, width, height, stride)};
    auto lease = std::make_unique<Pool::Lease>(Pool::Lease{m_pool, data, got});
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS ||
        cairo_surface_set_user_data(surface.get(), &kLeaseKey, lease.get(), Pool::endLease) !=
            CAIRO_STATUS_SUCCESS) {
        // Cairo has not taken the lease over, so it is deleted without giving the block back, and
        // the block is freed here.
        std::free(data);
        return SurfacePtr{cairo_image_surface_create(format, width, height)};
    }
    lease.release();
    return surface;
}

void PictureMemory::nextFrame() {
    m_pool->nextFrame();
}

void PictureMemory::keepAtMost(std::size_t bytes) {
    std::lock_guard lock(m_pool->mutex);
    // A single trim: the ceiling for later returns stays as it was.
    m_pool->shrinkTo(bytes);
}

std::size_t PictureMemory::keptBytes() const {
    std::lock_guard lock(m_pool->mutex);
    return m_pool->keptBytes;
}
int64_t PictureMemory::fresh() const {
    std::lock_guard lock(m_pool->mutex);
    return m_pool->fresh;
}
int64_t PictureMemory::reused() const {
    std::lock_guard lock(m_pool->mutex);
    return m_pool->reused;
}

}  // namespace rt
