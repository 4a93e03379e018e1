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

// Bytes lying freed in the C library's heaps, those already given back included (the heaps keep
// them to use again); 0 where that cannot be known.
std::size_t freedHeapBytes();

// Gives back what was freed since it last gave back, once that is at least `worth` bytes. Pages
// given back stay counted as free, so the free total alone would ask for a trim again and again
// while a screen's holes stay where they are, each trim costing milliseconds (tens under load)
// and every page used again a fault. What counts is how far the total rose above its lowest point
// since the last trim (the heaps used part of it again in between, then freed it once more); every
// fortieth check (ten seconds or less in the window) trims anyway when as much lies free, for
// what was used and freed between checks.
class FreedMemoryGiver {
  public:
    explicit FreedMemoryGiver(std::size_t worth) : m_worth(worth) {}
    // Answers whether it gave any back.
    bool check();

  private:
    static constexpr int kChecksBetweenTrims = 40;
    std::size_t m_worth;
    std::size_t m_low = 0;  // the fewest freed bytes seen since the last trim
    int m_checks = 0;       // since the last trim
};

}  // namespace rt
