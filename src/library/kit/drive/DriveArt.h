#pragma once
// Where the drive screens' art lives and where their parts stand on the stage.
namespace sudrovan::driveArt {

inline constexpr const char* READY = "drive/ready.svg";
inline constexpr const char* TOWN = "drive/town.svg";
inline constexpr const char* PLACES = "drive/places.svg";

// Main frame 10: the vehicle in the open garage, the start control and its hint.
inline constexpr double READY_PET_X = 560, READY_PET_Y = 440, READY_PET_SCALE = 0.72;
inline constexpr double KEY_X = 1130, KEY_Y = 420;  // beside the garage door, clear of its frame
inline constexpr double KEY_TIP_X = 1130, KEY_TIP_Y = 590;

}  // namespace sudrovan::driveArt
