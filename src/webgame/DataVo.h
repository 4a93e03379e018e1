#pragma once
// The run's shared game state (kept in memory only): above all the chosen vehicle.
#include <map>
#include <string>

#include "webgame/common/BusEvent.h"

namespace sudrovan {

struct DataVo {
    // The chosen vehicle, 1 to 8: frame N of every per-vehicle clip.
    static inline int petNo = 2;
    static inline std::map<std::string, BusValue> data;
    static inline int tailIndex = 1;
    static inline int carColorIndex = 1;
    static inline int carSkinIndex = 1;
    static inline int carWepIndex = 7;
    // Coins won by the washing steps of this game, shown on top of the stored score and never
    // stored; a new game starts again at 0.
    static inline int gameCoins = 0;

    // Every value in `data` becomes 1.
    static void reset() {
        for (auto& [key, value] : data)
            value = 1;
    }
};

}  // namespace sudrovan
