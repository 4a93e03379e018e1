#pragma once
// Where the washing frames put their parts on the main stage clip, shared by the frame content
// and the pictures that place a resting tool beside the start button.
namespace sudrovan::washStage {

inline constexpr double PET_X = 640, PET_Y = 380;      // the wash picture's origin
inline constexpr double START_X = 130, START_Y = 390;  // the start button "aaa"
inline constexpr double TIP_X = 130, TIP_Y = 530;      // the hint below it
inline constexpr double BAR_X = 540, BAR_Y = 64;       // the progress bar's left end
inline constexpr double GOLD_X = 900, GOLD_Y = 64;     // the coin; the score beside it

}  // namespace sudrovan::washStage
