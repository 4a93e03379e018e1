#pragma once
// What the runtime asks of the page it runs in (the script beside the canvas, page.js): the
// canvas and its size, showing pictures, the cursor, new tabs, downloads and the data folder's
// write-through to the browser's storage. Free functions: the page is one per process.
#include <cstdint>
#include <string_view>
#include <vector>

namespace rt {
struct DeviceRect;
}

namespace rt::browser {

struct CanvasSize {
    int width = 0, height = 0;            // the canvas's size on the page, in CSS pixels
    int pixelWidth = 0, pixelHeight = 0;  // the device pixels it covers (CSS × device ratio)
};

bool hasCanvas();
CanvasSize canvasSize();
// Copies `rects` onto the canvas, which is made `width` × `height` device pixels first if it is
// not (that clears it: send everything then). `rgba` holds the rectangles' pixels one after the
// other, each row by row, as the canvas takes them (R, G, B, A bytes). Returns whether the canvas
// was resized.
bool present(int width, int height, const std::uint32_t* rgba,
             const std::vector<DeviceRect>& rects);
void setCursor(bool visible, bool hand);
void setTitle(std::string_view title);
// Opens `url` in a new tab; false when the browser refused (a blocked popup).
bool openInNewTab(std::string_view url);
// Offers `bytes` as a JPEG file named `name`: the share sheet where the browser shares files,
// else a download. False when neither could start.
bool offerImage(std::string_view name, std::string_view bytes);
// Writes what changed in the data folder through to the browser's storage (at once, in the
// background); cheap when nothing changed.
void persistData();

}  // namespace rt::browser
