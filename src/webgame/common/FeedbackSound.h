#pragma once
// Names of the sounds that answer a child's presses (made in library/sounds/FeedbackSounds.cpp).
namespace sudrovan {

struct FeedbackSound {
    static constexpr const char* TAP = "tap";               // a button or a thumbnail
    static constexpr const char* PAGE = "pageTurn";         // a page arrow
    static constexpr const char* PICK_UP = "pickUp";        // a tool taken in hand
    static constexpr const char* PUT_DOWN = "putDown";      // a tool laid back
    static constexpr const char* RATCHET = "ratchetClick";  // one bolt turned
    static constexpr const char* ENGINE_START = "engineStart";
    static constexpr const char* SIREN_WHOOP = "sirenWhoop";
    static constexpr const char* RADIO = "radioBeep";
    static constexpr const char* DOOR = "doorClunk";
    static constexpr const char* NOT_YET = "notYet";  // a piece that is not ready yet
    static constexpr const char* JINGLE = "jingle";   // a step's work done
    // One pop for each list of the dress-up, low to high.
    static constexpr const char* POPS[3] = {"popLow", "popMid", "popHigh"};
};

}  // namespace sudrovan
