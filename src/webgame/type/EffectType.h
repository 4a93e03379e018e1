#pragma once
// Names of the effect clips of the library that the effect player shows.
namespace sudrovan {

struct EffectType {
    static constexpr const char* ADD_GOLD = "goldEffect";
    static constexpr const char* UNLOCK = "UnLock";
};

}  // namespace sudrovan
