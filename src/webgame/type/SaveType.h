#pragma once
// Keys of the persisted store.
namespace sudrovan {

struct SaveType {
    static constexpr const char* SCROE = "SCROE";  // int: the gold score
    static constexpr const char* LOCK = "LOCK";
};

}  // namespace sudrovan
