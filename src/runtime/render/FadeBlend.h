#pragma once
// A white-out's frame in one pass: each pixel of the picture it hides blended with its white at
// its opacity, straight into the target, with the same arithmetic as painting the white over a
// copy of that picture with cairo (pixman's solid OVER), so that both come out the same to the
// bit at half the memory traffic.
#include <cstdint>

namespace rt::render {

// A colour painted over as pixman receives it from cairo: premultiplied, eight bits a channel.
struct SolidOver {
    uint8_t blue = 0, green = 0, red = 0, alpha = 0;  // in the order of an RGB24 pixel's bytes
};

// White at `alpha` (kept to 0..1, as cairo keeps it), as cairo hands it to pixman.
SolidOver whiteAt(double alpha);

// Rows of RGB24 pixels, `width` of them a row, `height` rows.
struct PixelRows {
    unsigned char* data;
    int stride;
};
struct ConstPixelRows {
    const unsigned char* data;
    int stride;
};

// target = colour + below × (1 − colour's alpha) over `width` × `height` pixels. Eight pixels at
// a time where the processor can (AVX2), one by one elsewhere.
void blendOver(const SolidOver& colour, ConstPixelRows below, PixelRows target, int width,
               int height);
// Whether blendOver goes faster here than cairo's copy and paint (it does with AVX2; one by one it
// is slower than pixman's own vector code).
bool blendsFast();

}  // namespace rt::render
