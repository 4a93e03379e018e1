#pragma once
// Paints the stage with cairo into a device-sized back buffer. With caching on it keeps rasters
// of drawn content and repaints only the damaged area (what changed since the last frame); a frame
// where nothing changed paints nothing and walks no tree. With caching off it redraws every vector
// every frame. Dirty marks live on the display objects, so one incremental renderer serves a
// stage; the application owns it.
// Its three passes have a file each: RenderDamage.cpp (what changed, what the repaint covers),
// RasterPreparation.cpp (the rasters the painting will ask for), RenderPainting.cpp.
#include <filesystem>
#include <memory>
#include <vector>

#include "runtime/core/Geometry.h"
#include "runtime/render/CairoHandles.h"
#include "runtime/render/Cover.h"
#include "runtime/render/RasterCache.h"

namespace rt {

class Stage;
class Clip;
class DisplayObject;

struct DeviceRect {
    int x = 0, y = 0, width = 0, height = 0;
};

class Renderer {
  public:
    // `width` × `height` device pixels showing the stage stretched to fill them (exact fit).
    Renderer(const Stage& stage, int width, int height);

    void resize(int width, int height);
    // Draws from now on straight into `pixels` (RGB24 rows of `stride` bytes at the renderer's
    // size: a window surface), memory the caller keeps while it is the target and hands over
    // again whenever it may have moved. The picture so far is copied into it when `keepPicture`,
    // else the next render repaints everything. Null goes back to a buffer of the renderer's own.
    void drawInto(unsigned char* pixels, int stride, bool keepPicture);
    bool drawsInto(const unsigned char* pixels) const { return pixels && pixels == m_foreign; }
    // The next render repaints everything (the target's pixels are not what was drawn).
    void repaintAll() { m_fullRepaint = true; }
    void setCaching(bool on);
    bool caching() const { return m_caching; }

    // Brings the back buffer up to date; returns the device areas that were repainted.
    std::vector<DeviceRect> render(Stage& stage);
    // Work for a frame's spare time. Draws the rasters of what the last repaint left hidden under
    // an opaque cover (a white-out), as the next frames, when the cover fades, will ask for them;
    // the next time, the picture of all it hides, which each frame of the fade shows through it.
    // Else a few milliseconds' worth of the pictures of children made ahead off the stage
    // (`Clip::prepareFrame`), and of what playing timelines and running tweens will show in the
    // next frame (a growing effect's parts at their next scale). False when there was nothing to
    // do.
    bool prepareHidden(Stage& stage);
    cairo_surface_t* surface() const { return m_surface.get(); }
    int width() const { return m_width; }
    int height() const { return m_height; }

    // The whole stage drawn afresh on white into a new image at `scale` (1 = design pixels).
    static SurfacePtr renderToImage(Stage& stage, double scale);
    static bool writePng(cairo_surface_t* surface, const std::filesystem::path& path);

    const RasterCache& cache() const { return m_cache; }

  private:
    class Coverage;
    // Where painting goes: stage → target pixels, and the target's size.
    struct Target {
        Matrix fromStage;
        int width = 0, height = 0;
    };

    void collectDamage(DisplayObject& o, const Matrix& world);
    Rect refreshBounds(DisplayObject& o, const Matrix& world);
    Rect finishBounds(const DisplayObject& o, const Matrix& world, Rect subtree) const;
    double glowPad(const DisplayObject& o) const;
    std::vector<DeviceRect> damagedArea(std::vector<Rect> damage) const;

    static bool paintedThisFrame(const DisplayObject& child, const Coverage* cull);
    // Draws the rasters the walk of this frame's painting will ask for; how many it drew.
    size_t prepareRasters(Stage& stage, const Coverage* cull);
    void wantChildren(const DisplayObject& o, const Matrix& world, double alpha,
                      const Coverage* cull, std::vector<RasterCache::Want>& wants) const;
    void wantContent(const DisplayObject& o, const Matrix& world,
                     std::vector<RasterCache::Want>& wants) const;
    bool prepareComingSoon(Stage& stage);
    // The rasters of what playing timelines and running tweens will show in the next frame, at
    // the scales they will set.
    bool prepareNextFrame(Stage& stage);
    // `area`: the device areas repainted (the clip already set on `cr`).
    // `under`: a picture of the whole target to paint on in place of the stage's white.
    void paintAll(cairo_t* cr, Stage& stage, const Coverage* cull,
                  const std::vector<DeviceRect>& area, cairo_surface_t* under = nullptr);
    // The underlay: what lies below a cover, kept as one picture while the cover is there.
    void keepUnderlay(const Cover& found);
    // `cover` by value: it may be the cover of the repaint under way, set aside meanwhile.
    void paintUnderlay(Stage& stage, Cover cover);
    // A fading white cover over the underlay `under`, blended in one pass into `area` of the
    // target; false when the cover is painted some other way, or a copy and cairo's paint are
    // quicker on this processor (then nothing is done).
    bool blendCover(cairo_surface_t* under, const std::vector<DeviceRect>& area);
    void paintBelow(cairo_t* cr, const DisplayObject& o, const Matrix& world, const Cover& cover,
                    size_t level, const Coverage* cull);
    struct Placement {
        Matrix m;  // raster pixels → target
        bool snapped;
    };
    static Placement place(const Raster& r, const Matrix& world);
    const DisplayObject* firstPlainDrawing(const DisplayObject& o, const Coverage* cull) const;
    bool backdropCovers(const DisplayObject* first, const std::vector<DeviceRect>& area);
    void paintChildren(cairo_t* cr, const DisplayObject& o, const Matrix& world, double alpha,
                       const Coverage* cull);
    void paintNode(cairo_t* cr, const DisplayObject& o, const Matrix& world, double alpha,
                   const Coverage* cull);
    void paintGlowing(cairo_t* cr, const DisplayObject& o, const Matrix& world, double alpha);
    SurfacePtr drawSubtree(const DisplayObject& o, const Matrix& world, const DeviceRect& area);
    bool paintsAsLayer(const DisplayObject& o, double alpha) const;
    bool mustRedrawLayer(const DisplayObject& o, const Matrix& world) const;
    void paintLayer(cairo_t* cr, const DisplayObject& o, const Matrix& world, double alpha);
    void paintMasked(cairo_t* cr, const DisplayObject& o, cairo_pattern_t* content, double alpha);
    void clipToPainted(cairo_t* cr, const DisplayObject& o) const;
    void paintContent(cairo_t* cr, const DisplayObject& o, const Matrix& world, double alpha);
    bool paintRaster(cairo_t* cr, const DisplayObject& o, const Matrix& world, double alpha);

    int m_width, m_height;
    double m_sx, m_sy;  // design → device
    double m_stageW, m_stageH;
    bool m_caching = true;
    bool m_fullRepaint = true;
    SurfacePtr m_surface;
    unsigned char* m_foreign = nullptr;  // the caller's pixels m_surface draws into, if any
    RasterCache m_cache;
    std::vector<Rect> m_damage;  // design pixels, this frame
    Target m_target;
    Cover m_cover;  // of the repaint under way
    bool m_hiddenBelow = false;
    // What lies below a cover over the whole target, as one picture: while the cover fades (the
    // white-out), each frame is it with the cover blended over.
    struct Underlay {
        SurfacePtr picture;
        const DisplayObject* cover = nullptr;  // the cover it lies under; never dereferenced
        std::vector<Rect> pending;             // stage areas changed below it since it was painted
        bool complete = false;                 // painted whole (else all of it is pending)
    };
    Underlay m_underlay;
    std::vector<Rect> m_coverDamage;  // the underlay's cover's own changes, this frame
    const DisplayObject* m_blendedCover = nullptr;  // its drawing already on the target
    // Clips whose children made ahead are still to have their pictures drawn, oldest first.
    std::vector<std::weak_ptr<Clip>> m_comingSoon;
};

}  // namespace rt
