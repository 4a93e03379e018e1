/*
 * Builds the "WashPet" symbol, a timeline with one frame per vehicle, and works out from each
 * vehicle's outline where its rub boxes, stains and drops go. `washLayout` does the geometry with
 * the help of `cellsInside`, `addVehicleFrame` turns a layout into placements, and `WashPetSource`
 * caches the layouts and the finished timeline. One shared `WashPetSource` serves both the
 * symbol's factory and the warm-up jobs, so work done by either is reused by the other. Correct
 * results don't depend on the warm-ups, because `timeline()` asks `layoutOf` for each vehicle
 * itself.
 */
#include "library/kit/wash/WashPet.h"

#include <array>
#include <cmath>
#include <cstdlib>
#include <optional>

#include "library/kit/vehicles/VehicleInfo.h"
#include "library/kit/vehicles/VehicleSymbols.h"
#include "runtime/core/Trace.h"

namespace sudrovan {

namespace {

constexpr int kStains = 7;
constexpr int kDrips = 5;
// Both limits are inclusive. The ideal matters just when no cell size gives a count within them.
constexpr int kFewestBoxes = 40, kMostBoxes = 60, kIdealBoxes = 50;

// Lists the whole cells of a `size` grid that lie in the shape, row by row from the top.
// `washLayout` relies on this order to spread the stains by index.
std::vector<rt::Rect> cellsInside(const rt::DisplayObject& outline, const rt::Rect& area,
                                  double size) {
    std::vector<rt::Rect> cells;
    // Cutting down to whole cells leaves a margin: a width of 400 with size 76 gives 5 columns,
    // 380 wide, and so 10 on either side.
    const int cols = static_cast<int>(area.width / size),
              rows = static_cast<int>(area.height / size);
    // Centred on the outline, so that the margins left over are even on all sides.
    const double x0 = area.x + (area.width - cols * size) / 2;
    const double y0 = area.y + (area.height - rows * size) / 2;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            const rt::Rect cell{x0 + c * size, y0 + r * size, size, size};
            bool inside = true;
            // Nine points stand for the whole cell: corners, edge middles and centre, each kept 1
            // in from the border. For size 76 the offsets are 1, 38 and 75. The first miss ends
            // both loops.
            for (int i = 0; i < 3 && inside; ++i)
                for (int j = 0; j < 3 && inside; ++j) {
                    const double px = cell.x + 1 + (size - 2) * i / 2.0;
                    const double py = cell.y + 1 + (size - 2) * j / 2.0;
                    inside = outline.hitTestPoint(px, py, true);
                }
            if (inside)
                cells.push_back(cell);
        }
    return cells;
}

rt::Point centreOf(const rt::Rect& r) {
    return {r.x + r.width / 2, r.y + r.height / 2};
}

}  // namespace

WashBox::WashBox(double width, double height) {
    // The solid fill gives the box an area to be hit; `addVehicleFrame` hides it with alpha 0.
    graphics().beginFill(0x000000, 1);
    graphics().drawRect(0, 0, width, height);
    graphics().endFill();
}

// Returns an empty layout when the outline has no area or no cell fits, so callers must accept
// empty lists.
WashLayout washLayout(const rt::DisplayObject& outline) {
    WashLayout layout;
    const rt::Rect area = outline.getBounds(nullptr);
    if (area.isEmpty())
        return layout;
    int bestMiss = -1;
    // Goes from large cells to small, so the first count from 40 to 60 comes with the largest size
    // that gives one.
    for (double size = 76; size >= 30; size -= 2) {
        auto cells = cellsInside(outline, area, size);
        const int n = static_cast<int>(cells.size());
        if (n >= kFewestBoxes && n <= kMostBoxes) {
            layout.boxes = std::move(cells);
            break;
        }
        const int miss = std::abs(n - kIdealBoxes);
        // Keeps the count nearest to 50 as a fallback. The comparison is strict, so with 38 cells
        // and later 62, both 12 away, the earlier and larger cells stay.
        if (bestMiss < 0 || miss < bestMiss) {
            bestMiss = miss;
            layout.boxes = std::move(cells);
        }
    }
    // Stain i takes the middle of the i-th of seven equal shares of the list: 50 cells give
    // indices 3, 10, 17, 25, 32, 39 and 46. The index stays below n, since the largest factor is
    // 13/14.
    const size_t n = layout.boxes.size();
    if (n == 0)
        return layout;
    // Stains spread evenly over the cells; drops on the lower cells between them.
    for (int i = 0; i < kStains && i < static_cast<int>(n); ++i)
        layout.stains.push_back(centreOf(layout.boxes[(n * (2 * i + 1)) / (2 * kStains)]));
    // A cell counts as lower when its top edge is below the middle of the outline, so cells that
    // straddle the middle are left out.
    const double midY = area.y + area.height / 2;
    std::vector<rt::Rect> lower;
    for (const auto& b : layout.boxes)
        if (b.y > midY)
            lower.push_back(b);
    for (int i = 0; i < kDrips && i < static_cast<int>(lower.size()); ++i) {
        // The same middle-of-share rule with five shares: 20 lower cells give indices 2, 6, 10, 14
        // and 18. The drop sits off the cell's centre, so it doesn't cover a stain placed there.
        const rt::Rect& b = lower[(lower.size() * (2 * i + 1)) / (2 * kDrips)];
        layout.drips.push_back({b.x + b.width * 0.25, b.y + b.height * 0.2});
    }
    return layout;
}

namespace {

// The vehicle, its wash area and its checkpoint boxes, stains and drips on frame `n`.
void addVehicleFrame(rt::Timeline& t, int n, const WashLayout& layout, rt::ArtFiles& art,
                     const rt::SymbolLibrary* lib) {
    const std::string file(vehicleInfo(n).file);
    t.placements.push_back({"car",
                            n,
                            n,
                            [&art, n]() -> std::shared_ptr<rt::DisplayObject> {
                                auto car = buildVehicle(art, n);
                                car->setPosition(0, 0);
                                return car;
                            },
                            {}});
    t.placements.push_back({"gr",
                            n,
                            n,
                            [&art, file]() -> std::shared_ptr<rt::DisplayObject> {
                                // The outline is built a second time as a child of its own, apart
                                // from the one inside "car", so that its alpha of 0 leaves the
                                // car's look alone.
                                const rt::ArtNode* node = art.part(file, "outline");
                                if (!node)
                                    return nullptr;
                                auto gr = rt::buildDisplay(*node);
                                gr->setName("gr");
                                gr->setAlpha(0);
                                return gr;
                            },
                            {}});
    for (size_t i = 0; i < layout.boxes.size(); ++i) {
        // Copied into the closure, which runs later and must not refer back to the layout.
        const rt::Rect r = layout.boxes[i];
        t.placements.push_back({"box" + std::to_string(i),
                                n,
                                n,
                                [r] {
                                    auto box = std::make_shared<WashBox>(r.width, r.height);
                                    box->setPosition(r.x, r.y);
                                    box->setAlpha(0);
                                    return box;
                                },
                                {}});
    }
    for (size_t i = 0; i < layout.stains.size(); ++i) {
        const rt::Point p = layout.stains[i];
        // Turns run through -40, 0 and 40 and the scales below through 0.85, 0.95 and 1.05, so
        // neighbouring stains don't look alike.
        const double turn = (i % 3) * 40.0 - 40;
        t.placements.push_back({"stain" + std::to_string(i),
                                n,
                                n,
                                [lib, p, turn, i] {
                                    auto stain = lib->create("Waterstain");
                                    if (stain) {
                                        stain->setPosition(p.x, p.y);
                                        stain->setRotation(turn);
                                        stain->setScale(0.85 + 0.1 * (i % 3));
                                        stain->setMouseEnabled(false);
                                        // Stains come out under the shower only.
                                        stain->setAlpha(0);
                                    }
                                    return stain;
                                },
                                {}});
    }
    for (size_t i = 0; i < layout.drips.size(); ++i) {
        const rt::Point p = layout.drips[i];
        t.placements.push_back({"drip" + std::to_string(i),
                                n,
                                n,
                                [lib, p] {
                                    auto drip = lib->create("Drip");
                                    if (drip) {
                                        drip->setPosition(p.x, p.y);
                                        drip->setMouseEnabled(false);
                                    }
                                    return drip;
                                },
                                {}});
    }
}

// The wash pictures' timeline, made when first needed: laying out the boxes tests many points of
// each outline, too slow for start-up. Each vehicle's layout can be made ahead, a piece at a time.
class WashPetSource {
  public:
    WashPetSource(rt::ArtFiles& art, const rt::SymbolLibrary& library)
        : m_art(art), m_library(library) {}

    // `n` counts from 1 to `kVehicleCount`. The result is empty for a vehicle without an outline;
    // `m_tried` remembers that, so the vehicle isn't built and traced again on each call.
    const std::optional<WashLayout>& layoutOf(int n) {
        auto& slot = m_layouts[size_t(n - 1)];
        if (slot.has_value() || m_tried[size_t(n - 1)])
            return slot;
        m_tried[size_t(n - 1)] = true;
        auto vehicle = buildVehicle(m_art, n);
        // At the origin the outline's coordinates are the picture's own, matching "car", which
        // `addVehicleFrame` also puts at (0, 0).
        vehicle->setPosition(0, 0);
        if (auto outline = vehicle->findDescendant("outline"))
            slot = washLayout(*outline);
        else
            rt::trace("WashPet: vehicle " + std::to_string(n) + " has no outline to wash");
        return slot;
    }

    std::shared_ptr<const rt::Timeline> timeline() {
        if (m_timeline)
            return m_timeline;
        auto t = std::make_shared<rt::Timeline>();
        t->symbolName = "WashPet";
        t->totalFrames = kVehicleCount;
        // A vehicle without a layout gets no placements, not even its car, but its frame still
        // counts, so frame N stays vehicle N.
        for (int n = 1; n <= kVehicleCount; ++n)
            if (const auto& layout = layoutOf(n))
                addVehicleFrame(*t, n, *layout, m_art, &m_library);
        m_timeline = std::move(t);
        return m_timeline;
    }

  private:
    rt::ArtFiles& m_art;
    const rt::SymbolLibrary& m_library;
    std::array<std::optional<WashLayout>, kVehicleCount> m_layouts;
    std::array<bool, kVehicleCount> m_tried{};
    std::shared_ptr<const rt::Timeline> m_timeline;
};

}  // namespace

void defineWashPet(rt::SymbolLibrary& library, rt::ArtFiles& art) {
    auto source = std::make_shared<WashPetSource>(art, library);
    library.define("WashPet", [source] { return std::make_shared<rt::Clip>(source->timeline()); });
    // One job per vehicle keeps each piece short. With the layouts cached, the last job has just
    // the placements left to assemble.
    for (int n = 1; n <= kVehicleCount; ++n)
        library.addWarmUp([source, n] { source->layoutOf(n); });
    library.addWarmUp([source] { source->timeline(); });
}

}  // namespace sudrovan
