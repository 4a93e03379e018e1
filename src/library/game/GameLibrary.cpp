#include "library/game/GameLibrary.h"

#include "app/GameMain.h"
#include "library/game/ArtPart.h"
#include "library/game/MainFrames.h"
#include "library/game/ShellBand.h"
#include "library/shell/ShellSymbols.h"
#include "library/vehicles/VehicleSymbols.h"
#include "scenes/MainStageClip.h"
#include "scenes/PlaceholderScene.h"
#include "webgame/utils/LabelMaker.h"

namespace sudrovan {

namespace {

constexpr int kMainFrames = 16;
constexpr double kTitleSize = 120, kLoaderTextSize = 40;
constexpr uint32_t kTitleColour = 0xFFFFFF, kLoaderTextColour = 0x2B2B3A;

std::shared_ptr<rt::Timeline> rootTimeline(rt::SymbolLibrary& library, rt::ArtFiles& art) {
    auto t = std::make_shared<rt::Timeline>();
    t->symbolName = "GameMain";
    t->totalFrames = 2;
    t->labels = {{"preloader", 1}, {"startFrame", 2}};
    t->placements.push_back({"", 1, 1, stillArt(artPart(art, "title.svg", "background")), {}});
    t->placements.push_back({"",
                             1,
                             1,
                             [&art] {
                                 auto car = buildVehicle(art, 1);
                                 car->setPosition(640, 420);
                                 car->setScale(0.62);
                                 return car;
                             },
                             {}});
    t->placements.push_back({"title",
                             1,
                             1,
                             [] {
                                 auto title = makeLabel(GameMain::gameTitle, kTitleSize,
                                                        kTitleColour, {190, 130, 900, 170});
                                 title->setGlow(rt::GlowFilter{0x2B2B3A, 1.0, 7, 8});
                                 return title;
                             },
                             {}});
    t->placements.push_back(
        {"Loader_txt",
         1,
         1,
         [] {
             return makeLabel("", kLoaderTextSize, kLoaderTextColour, {490, 610, 300, 60});
         },
         {}});
    t->placements.push_back({"loadbar", 1, 1, artPart(art, "title.svg", "loadbar"), {}});
    t->placements.push_back({"main", 2, 2, library.maker("MainStageClip"), {}});
    t->placements.push_back(placedAt("slider", 2, 2, library.maker("VolumeSlider"),
                                     kVolumeSliderAt.x, kVolumeSliderAt.y));
    t->placements.push_back(placedAt("btnMusic", 2, 2, library.maker("MusicButton"),
                                     kMusicButtonAt.x, kMusicButtonAt.y));
    return t;
}

std::shared_ptr<rt::Timeline> mainTimeline(rt::SymbolLibrary& library, rt::ArtFiles& art) {
    static const char* const kTitles[kMainFrames] = {
        "Home",         "Choose a vehicle", "Sponge",   "Shower",    "Towel",      "Scratches",
        "Siren repair", "Roof wipe",        "Wheels",   "Off we go", "Big repair", "Driving",
        "Where to?",    "Last task",        "Dress up", "Photo"};
    auto t = std::make_shared<rt::Timeline>();
    t->symbolName = "MainStageClip";
    t->totalFrames = kMainFrames;
    MainFrameContext context{*t, library, art};
    std::set<int> filled;
    for (const auto& content : mainFrameContents())
        filled.merge(content(context));
    for (int f = 1; f <= kMainFrames; ++f) {
        if (filled.count(f))
            continue;
        const int step = f - 1;
        const bool ownButton = f == 1 || f == 15;
        const std::string name = f <= 2 ? "stepMC" : "";
        t->placements.push_back({name,
                                 f,
                                 f,
                                 [step, title = std::string(kTitles[f - 1]), ownButton] {
                                     return std::make_shared<PlaceholderScene>(step, title,
                                                                               ownButton);
                                 },
                                 {}});
    }
    t->placements.push_back(placedAt("nextBtn", 2, 2, library.maker("BtnNext"), 1160, 660));
    t->placements.push_back(placedAt("btnMore", 2, 2, library.maker("BtnMore"), 110, 660));
    t->placements.push_back(placedAt("btnNext", 3, 14, library.maker("BtnNext"), 1160, 660));
    t->placements.push_back(placedAt("skipBtn", 3, 14, library.maker("BtnSkip"), 1170, 90));
    return t;
}

}  // namespace

std::vector<rt::WarmText> preloaderTexts() {
    return {{GameMain::gameTitle, labelStyle(kTitleSize, kTitleColour)},
            {"0123456789%", labelStyle(kLoaderTextSize, kLoaderTextColour)}};
}

void defineGameSymbols(rt::SymbolLibrary& library, rt::ArtFiles& art) {
    defineShellSymbols(library, art);
    defineVehicleSymbols(library, art);
    library.defineClip<MainStageClip>(mainTimeline(library, art));
    library.defineClip<GameMain>(rootTimeline(library, art));
}

}  // namespace sudrovan
