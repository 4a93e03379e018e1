/*
 * Ties cairo surfaces and contexts to unique_ptr, so that each owner gives up its cairo reference
 * when the pointer is destroyed.
 */
#pragma once
// Owning handles for cairo objects.
#include <cairo.h>

#include <memory>

namespace rt {

struct SurfaceDeleter {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct ContextDeleter {
    void operator()(cairo_t* c) const { cairo_destroy(c); }
};
using SurfacePtr = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;
using ContextPtr = std::unique_ptr<cairo_t, ContextDeleter>;

}  // namespace rt
