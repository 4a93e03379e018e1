#include "runtime/platform/FontWarmUp.h"

#include <pango/pangocairo.h>

#include "runtime/core/Threads.h"
#include "runtime/render/CairoHandles.h"

namespace rt {

struct FontWarmUp::Fonts {
    PangoFontMap* map = nullptr;  // one reference of ours
    bool adopted = false;
    ~Fonts() {
        if (map)
            g_object_unref(map);
    }
};

FontWarmUp::FontWarmUp(std::vector<WarmText> texts) : m_fonts(std::make_unique<Fonts>()) {
    // Without threads there is nothing to overlap: the first frame warms its own fonts.
    if constexpr (!kThreadsAvailable)
        return;
    m_thread = std::thread([fonts = m_fonts.get(), texts = std::move(texts)] {
        // Drawn the way the display tree draws text, so that what is matched, shaped and
        // rasterised here is what the first frame asks for.
        for (const WarmText& t : texts) {
            TextLayout layout;
            layout.setStyle(t.style);
            layout.setText(t.text);
            // Large enough for every glyph: cairo does not draw those it would clip away.
            SurfacePtr surface{cairo_image_surface_create(
                CAIRO_FORMAT_ARGB32, int(t.style.width + layout.textWidth()) + 1,
                int(layout.textHeight()) + 1)};
            ContextPtr cr{cairo_create(surface.get())};
            layout.paint(cr.get(), 0, 0);
        }
        // This thread's default font map, which the layouts used; it outlives the thread.
        fonts->map = PANGO_FONT_MAP(g_object_ref(pango_cairo_font_map_get_default()));
    });
}

FontWarmUp::~FontWarmUp() {
    if (m_thread.joinable())
        m_thread.join();
    if (m_fonts->adopted && pango_cairo_font_map_get_default() == PANGO_FONT_MAP(m_fonts->map))
        pango_cairo_font_map_set_default(nullptr);
}

void FontWarmUp::adopt() {
    if (m_thread.joinable())
        m_thread.join();
    if (!m_fonts->map || m_fonts->adopted)
        return;
    pango_cairo_font_map_set_default(PANGO_CAIRO_FONT_MAP(m_fonts->map));
    m_fonts->adopted = true;
}

}  // namespace rt
