#pragma once
// The scene of main frame 13 ("DestinationChoice", a DestinationChoiceClip): a street with the
// fire station "a1", the hospital "a2" and the police station "a3", each with its round sign
// button "aa1".."aa3", and the vehicle "che" (frame N is vehicle N). The introduction drives the
// vehicle in and puts up the places and their signs. Each place's "mc" is idle on frame 1; on
// frame 2 its keeper shakes the head kindly and thinks of the vehicle the place is for; on frame 3
// the doors open, the keeper jumps for joy, stars fly and a cheer sounds.
#include "runtime/art/ArtBuilder.h"
#include "runtime/timeline/SymbolLibrary.h"

namespace sudrovan {

// Defines "DestinationChoice" and the clips it places. `art` must outlive the instances.
void defineDestinationChoice(rt::SymbolLibrary& library, rt::ArtFiles& art);

}  // namespace sudrovan
