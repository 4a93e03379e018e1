#pragma once
// Keys of the persisted store.
namespace sudrovan {

struct SaveType {
    static constexpr const char* SCROE = "SCROE";  // int: the gold score
    static constexpr const char* LOCK = "LOCK";
    // text: "keep" keeps the stage's proportions in the window, "exact" (or none) stretches it
    static constexpr const char* FIT = "FIT";
};

}  // namespace sudrovan
