#include "library/game/GameLibrary.h"

#include "app/GameMain.h"
#include "library/game/ArtPart.h"
#include "library/shell/ShellSymbols.h"
#include "runtime/display/TextField.h"
#include "scenes/MainStageClip.h"
#include "scenes/PlaceholderScene.h"

namespace sudrovan {

namespace {

constexpr int kMainFrames = 16;

// A placement whose object is made by `make` and put at (x, y) once; code may move it later.
rt::ChildPlacement placed(std::string name, int first, int last, rt::SymbolLibrary::Factory make,
                          double x, double y) {
    return {std::move(name), first, last, [make = std::move(make), x, y] {
                auto o = make();
                if (o) o->setPosition(x, y);
                return o;
            }, {}};
}

std::shared_ptr<rt::Timeline> rootTimeline(rt::SymbolLibrary& library, rt::ArtFiles& art) {
    auto t = std::make_shared<rt::Timeline>();
    t->symbolName = "GameMain";
    t->totalFrames = 2;
    t->labels = {{"preloader", 1}, {"startFrame", 2}};
    t->placements.push_back({"", 1, 1, artPart(art, "title.svg", "background"), {}});
    t->placements.push_back({"", 1, 1, artPart(art, "title.svg", "titleCar"), {}});
    t->placements.push_back({"Loader_txt", 1, 1, [] {
                                 auto text = std::make_shared<rt::TextField>();
                                 rt::TextStyle style;
                                 style.size = 40;
                                 style.bold = true;
                                 style.color = 0x2B2B3A;
                                 style.align = rt::TextStyle::Align::Center;
                                 text->setBoxSize(300, 60);
                                 text->setFormat(style);
                                 text->setPosition(490, 610);
                                 text->setMouseEnabled(false);
                                 return text;
                             }, {}});
    t->placements.push_back({"loadbar", 1, 1, artPart(art, "title.svg", "loadbar"), {}});
    t->placements.push_back({"main", 2, 2, library.maker("MainStageClip"), {}});
    t->placements.push_back(placed("slider", 2, 2, library.maker("VolumeSlider"), 150, 40));
    t->placements.push_back(placed("btnMusic", 2, 2, library.maker("MusicButton"), 70, 60));
    return t;
}

std::shared_ptr<rt::Timeline> mainTimeline(rt::SymbolLibrary& library) {
    static const char* const kTitles[kMainFrames] = {
        "Home",        "Choose a vehicle", "Sponge",    "Shower",        "Towel",
        "Scratches",   "Siren repair",     "Roof wipe", "Wheels",        "Off we go",
        "Big repair",  "Driving",          "Where to?", "Last task",     "Dress up",
        "Photo"};
    auto t = std::make_shared<rt::Timeline>();
    t->symbolName = "MainStageClip";
    t->totalFrames = kMainFrames;
    for (int f = 1; f <= kMainFrames; ++f) {
        const int step = f - 1;
        const bool ownButton = f == 1 || f == 15;
        const std::string name = f <= 2 ? "stepMC" : "";
        t->placements.push_back({name, f, f, [step, title = std::string(kTitles[f - 1]), ownButton] {
                                     return std::make_shared<PlaceholderScene>(step, title, ownButton);
                                 }, {}});
    }
    t->placements.push_back(placed("nextBtn", 2, 2, library.maker("BtnNext"), 1160, 660));
    t->placements.push_back(placed("btnMore", 2, 2, library.maker("BtnMore"), 110, 660));
    t->placements.push_back(placed("btnNext", 3, 14, library.maker("BtnNext"), 1160, 660));
    t->placements.push_back(placed("skipBtn", 3, 14, library.maker("BtnSkip"), 1170, 90));
    return t;
}

}  // namespace

void defineGameSymbols(rt::SymbolLibrary& library, rt::ArtFiles& art) {
    defineShellSymbols(library, art);
    library.defineClip<MainStageClip>(mainTimeline(library));
    library.defineClip<GameMain>(rootTimeline(library, art));
}

}  // namespace sudrovan
