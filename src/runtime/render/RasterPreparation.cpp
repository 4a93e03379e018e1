// Raster preparation: the walk that the painting will take, run ahead of it to collect the
// rasters it will ask for, so that they are drawn together (on the workers) before painting.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <string_view>
#include <utility>
#include <vector>

#include "runtime/display/Clip.h"
#include "runtime/display/Container.h"
#include "runtime/display/Stage.h"
#include "runtime/render/Coverage.h"
#include "runtime/render/RenderGeometry.h"
#include "runtime/render/Renderer.h"

namespace rt {

using namespace render;

namespace {
// Drawing the underlay takes a few milliseconds: after rasters that took longer than this it
// waits for the next turn, keeping each turn within about twice this.
constexpr std::chrono::milliseconds kRastersBeforeUnderlay{4};
// Children made ahead and their pictures, and those of what tweens will show next, are made in
// turns of about this much, so that no frame's spare time is overrun (a close-up's thirty rasters
// take a turn or three).
constexpr std::chrono::milliseconds kAheadTurn{4};
}  // namespace

bool Renderer::prepareHidden(Stage& stage) {
    if (!m_caching)
        return false;
    // Then, with the rasters there, the picture the cover will show as it fades: in the same turn
    // while it stays short (the fade mostly starts the very next frame, which would otherwise
    // paint that picture itself), else a turn later.
    if (std::exchange(m_hiddenBelow, false)) {
        const auto start = std::chrono::steady_clock::now();
        if (prepareRasters(stage, nullptr) > 0 &&
            std::chrono::steady_clock::now() - start > kRastersBeforeUnderlay)
            return true;
    }
    if (m_underlay.cover && !(m_underlay.complete && m_underlay.pending.empty())) {
        const Cover cover =
            Cover::find(stage, Matrix::scaling(m_sx, m_sy), m_width, m_height, kCoverSearch, true);
        if (cover.object() == m_underlay.cover) {
            paintUnderlay(stage, cover);
            return true;
        }
    }
    if (prepareComingSoon(stage))
        return true;
    return prepareNextFrame(stage);
}

namespace {
// A placement as the object keeps it, turn within (-180, 180].
Matrix placementOf(double x, double y, double scaleX, double scaleY, double rotation) {
    double turn = std::fmod(rotation, 360.0);
    turn = turn > 180 ? turn - 360 : turn <= -180 ? turn + 360 : turn;
    return Matrix::translation(x, y) * Matrix::rotationDegrees(turn) *
           Matrix::scaling(scaleX, scaleY);
}
}  // namespace

bool Renderer::prepareNextFrame(Stage& stage) {
    std::vector<RasterCache::Want> wants;
    auto want = [&](const DisplayObject& o, const Matrix& parentWorld, const Matrix& local) {
        const Matrix world = parentWorld * local;
        if (world.determinant() == 0)
            return;
        wantContent(o, world, wants);
        wantChildren(o, world, o.alpha(), nullptr, wants);
    };
    const Matrix fromStage = Matrix::scaling(m_sx, m_sy);
    // Timelines playing on: their keyed children where the next frame puts them.
    const auto clips = stage.clips();
    for (const auto& clip : *clips) {
        if (!clip->isPlaying() || !clip->visibleOnStage())
            continue;
        const Matrix world = fromStage * clip->concatenatedMatrix();
        clip->forecastNextFrame([&](const DisplayObject& child, const Keyframe& next) {
            if (next.visible && next.alpha > 0 && child.visible())
                want(child, world,
                     placementOf(next.x, next.y, next.scaleX, next.scaleY, next.rotation));
        });
    }
    // Tweens: each object's placement as their next step will leave it.
    struct Next {
        std::shared_ptr<DisplayObject> object;
        double x, y, scaleX, scaleY, rotation;
    };
    std::vector<Next> next;
    stage.tweens().forecast(1000.0 / stage.frameRate(), [&](const std::shared_ptr<DisplayObject>& o,
                                                            std::string_view name, double value) {
        auto it =
            std::find_if(next.begin(), next.end(), [&](const Next& n) { return n.object == o; });
        if (it == next.end()) {
            next.push_back({o, o->x(), o->y(), o->scaleX(), o->scaleY(), o->rotation()});
            it = next.end() - 1;
        }
        if (name == "x")
            it->x = value;
        else if (name == "y")
            it->y = value;
        else if (name == "scaleX")
            it->scaleX = value;
        else if (name == "scaleY")
            it->scaleY = value;
        else if (name == "rotation")
            it->rotation = value;
    });
    for (const Next& n : next) {
        const DisplayObject& o = *n.object;
        if (o.stage() != &stage || !o.visibleOnStage())
            continue;
        const DisplayObject* parent = o.parent();
        want(o, parent ? fromStage * parent->concatenatedMatrix() : fromStage,
             placementOf(n.x, n.y, n.scaleX, n.scaleY, n.rotation));
    }
    return !wants.empty() && m_cache.prepare(wants, kAheadTurn) > 0;
}

bool Renderer::prepareComingSoon(Stage& stage) {
    for (auto& clip : stage.takeComingSoon())
        m_comingSoon.push_back(std::move(clip));
    const auto start = std::chrono::steady_clock::now();
    bool worked = false;
    for (size_t i = 0; i < m_comingSoon.size();) {
        const auto clip = m_comingSoon[i].lock();
        // Gone, entered, or off the stage: its children are not coming, or are there already.
        if (!clip || clip->stage() != &stage || !clip->makeAhead()) {
            m_comingSoon.erase(m_comingSoon.begin() + long(i));
            continue;
        }
        // Where the clip is now is where they will show: their rasters at the scales of then.
        // Asked for every turn until the frame comes, which keeps those drawn from being evicted.
        const Matrix world = Matrix::scaling(m_sx, m_sy) * clip->concatenatedMatrix();
        std::vector<RasterCache::Want> wants;
        for (const auto& child : clip->madeAhead()) {
            if (!child)
                continue;
            const Matrix w = world * child->localMatrix();
            if (w.determinant() == 0)
                continue;
            wantContent(*child, w, wants);
            wantChildren(*child, w, child->alpha(), nullptr, wants);
        }
        const auto spent = std::chrono::steady_clock::now() - start;
        bool left = false;
        worked = m_cache.prepare(wants, kAheadTurn - spent, &left) > 0 || worked;
        if (left || std::chrono::steady_clock::now() - start >= kAheadTurn)
            return true;
        ++i;
    }
    return worked;
}

size_t Renderer::prepareRasters(Stage& stage, const Coverage* cull) {
    std::vector<RasterCache::Want> wants;
    const Matrix fromStage = Matrix::scaling(m_sx, m_sy);
    wantContent(stage, fromStage, wants);
    wantChildren(stage, fromStage, 1.0, cull, wants);
    return m_cache.prepare(wants);
}

// The walk of paintChildren and paintNode, collecting the rasters they will ask for.
void Renderer::wantChildren(const DisplayObject& o, const Matrix& world, double alpha,
                            const Coverage* cull, std::vector<RasterCache::Want>& wants) const {
    const auto* c = dynamic_cast<const Container*>(&o);
    if (!c)
        return;
    const auto& children = c->childList();
    for (size_t i = m_cover.firstShownChild(o); i < children.size(); ++i) {
        const DisplayObject& n = *children[i];
        if (!paintedThisFrame(n, cull))
            continue;
        const Matrix w = world * n.localMatrix();
        const double a = alpha * n.alpha();
        if (a <= 0 || w.determinant() == 0)
            continue;
        const bool layer = paintsAsLayer(n, a);
        if (layer && !mustRedrawLayer(n, w))
            continue;  // its picture is kept whole
        wantContent(n, w, wants);
        // A glowing subtree is drawn whole; a masked one also needs its mask's rasters.
        wantChildren(n, w, a, n.glow() || layer ? nullptr : cull, wants);
        if (const auto& mask = n.mask(); mask && mask->stage()) {
            const Matrix maskWorld = Matrix::scaling(m_sx, m_sy) * mask->concatenatedMatrix();
            wantContent(*mask, maskWorld, wants);
            wantChildren(*mask, maskWorld, 1.0, nullptr, wants);
        }
    }
}

void Renderer::wantContent(const DisplayObject& o, const Matrix& world,
                           std::vector<RasterCache::Want>& wants) const {
    if (o.contentIdentity() && !m_cover.hidesContentOf(o))
        wants.push_back(
            {&o, scaleX(world), scaleY(world), visiblePart(o, world, m_width, m_height)});
}

}  // namespace rt
