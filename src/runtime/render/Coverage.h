/*
 * Keeps one flag per device tile, plus a stage-space box around everything marked. Repainted
 * device rectangles go in first; after that, stage-space bounds are checked against the box and
 * then against the flags they reach. Marks only add up, so the marking has to be finished before
 * the first query that relies on it.
 */
#pragma once
// Which device tiles a repaint covers: painting and raster preparation skip subtrees that touch
// none of them.
#include <cmath>
#include <cstdint>
#include <vector>

#include "runtime/render/RenderGeometry.h"
#include "runtime/render/Renderer.h"

namespace rt {

class Renderer::Coverage {
  public:
    // Rounds up so that a partial tile at the edge has a flag too: a width of 2 * kTile + 1 gives
    // three columns.
    Coverage(int width, int height, double sx, double sy)
        : m_cols((width + render::kTile - 1) / render::kTile),
          m_rows((height + render::kTile - 1) / render::kTile),
          m_tiles(size_t(m_cols) * m_rows, 0),
          m_sx(sx),
          m_sy(sy) {}

    // Writes without clamping, so r has to lie inside the target.
    void mark(const DeviceRect& r) {
        for (int row = r.y / render::kTile; row <= (r.y + r.height - 1) / render::kTile; ++row)
            for (int c = r.x / render::kTile; c <= (r.x + r.width - 1) / render::kTile; ++c)
                m_tiles[size_t(row) * m_cols + c] = 1;
        // Kept in stage space, widened by the slack, for a quick first test.
        const double px = (render::kSlack + 1) / m_sx, py = (render::kSlack + 1) / m_sy;
        m_extent = m_extent.united(
            {r.x / m_sx - px, r.y / m_sy - py, r.width / m_sx + 2 * px, r.height / m_sy + 2 * py});
    }

    // Stage-space bounds meet a repainted tile.
    bool touches(const Rect& stage) const {
        if (!stage.intersects(m_extent))
            return false;
        // Both ends are widened by the slack and clamped to the grid, so bounds hanging over an
        // edge index no flag outside it.
        const int c0 =
            std::max(0, int(std::floor(stage.x * m_sx)) - render::kSlack) / render::kTile;
        const int r0 =
            std::max(0, int(std::floor(stage.y * m_sy)) - render::kSlack) / render::kTile;
        const int c1 = std::min(
            m_cols - 1, (int(std::ceil(stage.right() * m_sx)) + render::kSlack) / render::kTile);
        const int r1 = std::min(
            m_rows - 1, (int(std::ceil(stage.bottom() * m_sy)) + render::kSlack) / render::kTile);
        for (int row = r0; row <= r1; ++row)
            for (int c = c0; c <= c1; ++c)
                if (m_tiles[size_t(row) * m_cols + c])
                    return true;
        return false;
    }

  private:
    int m_cols, m_rows;
    std::vector<uint8_t> m_tiles;
    double m_sx, m_sy;
    Rect m_extent;
};

}  // namespace rt
