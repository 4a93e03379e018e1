#pragma once
// The bus's event types: requests for the next step, the more-games screen, a jump and an effect.
namespace sudrovan {

struct GameType {
    static constexpr const char* NEXT_GAME = "NEXT_GAME";
    static constexpr const char* MORE_GAME = "MORE_GAME";
    static constexpr const char* SKIP = "SKIP";
    static constexpr const char* EFFECT = "EFFECT";
};

}  // namespace sudrovan
