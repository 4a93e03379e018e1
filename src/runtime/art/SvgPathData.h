#pragma once
// SVG path data ("d" attribute) to moveTo/lineTo/cubic/close commands; quadratics and elliptical
// arcs become cubics. Used by the SVG loader.
#include <string_view>
#include <vector>

#include "runtime/display/Graphics.h"

namespace rt::svg {

struct PathData {
    std::vector<PathCommand> commands;
    // False when the data has an error; the commands then hold everything before it.
    bool ok = true;
    size_t errorOffset = 0;
};

PathData parsePathData(std::string_view d);

// Appends the SVG elliptical arc from `from` to `to` as cubics (endpoint parameterisation).
void appendArc(std::vector<PathCommand>& out, Point from, double rx, double ry, double xAxisDeg,
               bool largeArc, bool sweep, Point to);

}  // namespace rt::svg
