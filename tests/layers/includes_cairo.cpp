// Game code that reaches past the runtime for cairo: the build must refuse it.
#include <cairo.h>

int probeFormat() {
    return CAIRO_FORMAT_ARGB32;
}
