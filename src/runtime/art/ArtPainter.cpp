#include "runtime/art/ArtPainter.h"

#include "runtime/render/GraphicsPainter.h"

namespace rt {

void paintArtNode(cairo_t* cr, const ArtNode& node) {
    if (node.opacity <= 0)
        return;
    cairo_save(cr);
    const Matrix& m = node.transform;
    const cairo_matrix_t cm{m.a, m.b, m.c, m.d, m.tx, m.ty};
    cairo_transform(cr, &cm);
    // Group opacity fades the composite, not each part (overlaps must not show through).
    const bool group = node.opacity < 1;
    if (group)
        cairo_push_group(cr);
    if (node.graphics)
        paintGraphics(cr, *node.graphics);
    for (const auto& child : node.children)
        paintArtNode(cr, child);
    if (group) {
        cairo_pop_group_to_source(cr);
        cairo_paint_with_alpha(cr, node.opacity);
    }
    cairo_restore(cr);
}

}  // namespace rt
