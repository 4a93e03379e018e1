/*
 * Gives code constants for the asset names that sounds are looked up by.
 */
#pragma once
// Names of some of the game's sound assets.
namespace sudrovan {

struct MusicNameDefined {
    // This and the next two share one asset, so when played by name they also share one tracking
    // entry: the latest channel replaces the earlier one, and a stop reaches only that latest
    // channel.
    static constexpr const char* BTN_show = "pop";
    static constexpr const char* btn_hide = "pop";
    static constexpr const char* btn_click = "pop";
    static constexpr const char* ADD_GOLD = "addGoldSound";
    static constexpr const char* PET_SOUND = "petSound";
    static constexpr const char* music_print = "camera";
    static constexpr const char* BROOM = "broom";
    static constexpr const char* HORSE_SHOE = "horseShoe";
    static constexpr const char* GLASS = "glass";
    static constexpr const char* PET_RUN = "petRun";
    static constexpr const char* PET_INI = "petIni";
    static constexpr const char* LOVE = "loveSound";
    static constexpr const char* FLYER = "flyerSound";
};

}  // namespace sudrovan
