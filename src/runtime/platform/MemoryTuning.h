#pragma once
// How the process asks the C library for memory, set once at start-up.
namespace rt {

// Pictures (rasters, layers, group surfaces) are large buffers made and dropped all the time, on
// several threads. The C library would serve them from its heaps once the first few had been
// freed, and those heaps keep what a screen used long after it has gone; mapped on their own,
// each goes back to the system when it is freed.
void keepLargeBuffersOutOfTheHeap();

}  // namespace rt
