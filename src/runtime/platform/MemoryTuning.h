#pragma once
// How the process asks the C library for memory, set once at start-up, and how it gives back
// what it no longer holds.
#include <cstddef>

namespace rt {

// Pictures (rasters, layers, group surfaces) are large buffers made and dropped all the time, on
// several threads. The C library would serve them from its heaps once the first few had been
// freed, and those heaps keep what a screen used long after it has gone; mapped on their own,
// each goes back to the system when it is freed.
void keepLargeBuffersOutOfTheHeap();

// The smaller pictures (a sprite, a bubble, a glyph run) and the display trees of screens left
// behind come from the heap, whose freed pages stay with the process: only its top can shrink,
// and a few live blocks above a hole keep the hole resident. When at least `atLeast` bytes lie
// freed in the heaps, the whole pages among them go back to the system (the heaps keep their
// addresses; a page used again costs a fault). Answers whether it gave any back. Takes a
// millisecond or so: for a frame's spare time, not for every frame.
bool giveBackFreedMemory(std::size_t atLeast);

}  // namespace rt
