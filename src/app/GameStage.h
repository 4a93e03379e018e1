#pragma once
// The game's own stage: the design size every screen is drawn for, its frame rate, and the title
// its window carries, and where it keeps its private files. The runtime has no such defaults; the
// start-up and the tests pass these.
namespace sudrovan {

inline constexpr double kStageWidth = 1280;
inline constexpr double kStageHeight = 768;
inline constexpr double kFrameRate = 24;
inline constexpr const char* kGameTitle = "Sudrovan";
// The folder of the game's private files (the privacy page copy) inside the data directory.
inline constexpr const char* kPrivateFolder = "tavi";

}  // namespace sudrovan
