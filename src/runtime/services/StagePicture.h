#pragma once
// The player's photo: the whole stage drawn afresh on opaque white at one pixel per stage pixel,
// encoded as a baseline JPEG. Game code asks for it without seeing the drawing library.
#include <optional>
#include <string>

namespace rt {

class Stage;

struct StagePicture {
    std::string jpeg;  // the file's bytes
    int width = 0;
    int height = 0;
};

// Nullopt (with a trace line) when the picture cannot be made.
std::optional<StagePicture> takeStagePicture(Stage& stage, int quality = 100);

}  // namespace rt
