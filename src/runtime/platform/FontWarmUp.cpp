#include "runtime/platform/FontWarmUp.h"

#include <pango/pangocairo.h>

#include "runtime/render/CairoHandles.h"
#include "runtime/render/TextLayout.h"

namespace rt {

namespace {

// Letters, digits and signs of the kind the screens show, regular and bold, so that the faces the
// style's family list resolves to are loaded for both weights.
constexpr const char* kSample =
    "Sudrovan 0123456789% ABCDEFGHIJKLMNOPQRSTUVWXYZ abcdefghijklmnopqrstuvwxyz";

}  // namespace

struct FontWarmUp::Fonts {
    PangoFontMap* map = nullptr;
    ~Fonts() {
        if (map)
            g_object_unref(map);
    }
};

FontWarmUp::FontWarmUp() : m_fonts(std::make_unique<Fonts>()) {
    m_thread = std::thread([fonts = m_fonts.get()] {
        fonts->map = pango_cairo_font_map_new();
        PangoContext* context = pango_font_map_create_context(fonts->map);
        PangoLayout* layout = pango_layout_new(context);
        PangoFontDescription* font = pango_font_description_new();
        pango_font_description_set_family(font, TextStyle{}.fontFamily.c_str());
        pango_font_description_set_absolute_size(font, 40 * PANGO_SCALE);
        pango_layout_set_text(layout, kSample, -1);
        SurfacePtr surface{cairo_image_surface_create(CAIRO_FORMAT_A8, 8, 8)};
        ContextPtr cr{cairo_create(surface.get())};
        for (PangoWeight weight : {PANGO_WEIGHT_NORMAL, PANGO_WEIGHT_BOLD}) {
            pango_font_description_set_weight(font, weight);
            pango_layout_set_font_description(layout, font);
            pango_cairo_show_layout(cr.get(), layout);
        }
        pango_font_description_free(font);
        g_object_unref(layout);
        g_object_unref(context);
    });
}

FontWarmUp::~FontWarmUp() {
    if (m_thread.joinable())
        m_thread.join();
}

}  // namespace rt
