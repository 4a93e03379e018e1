/*
 * Fills the symbol library and assembles the two outer timelines of the game. The kit and screen
 * symbols are defined first, then the main stage clip is composed from what each frame contributor
 * adds, and the root places that clip on its second frame. Timelines hold factories rather than
 * finished objects, and some of these keep a reference to the art files, which must therefore
 * outlive the instances. The label sizes and colours are shared with the list of texts laid out
 * ahead for the preloader.
 */
#include "library/game/GameLibrary.h"

#include <memory>

#include "app/GameMain.h"
#include "library/appshell/AppShellSymbols.h"
#include "library/decor/DecorSymbols.h"
#include "library/drive/DestinationSymbol.h"
#include "library/drive/DriveSymbol.h"
#include "library/drive/TapToContinueSymbol.h"
#include "library/game/MainFrames.h"
#include "library/home/HomeIntroSymbol.h"
#include "library/home/VehicleScreenSymbol.h"
#include "library/kit/decor/DecorKit.h"
#include "library/kit/game/ArtPart.h"
#include "library/kit/game/ShellBand.h"
#include "library/kit/shell/ShellSymbols.h"
#include "library/kit/task/TaskSymbols.h"
#include "library/kit/vehicles/VehicleSymbols.h"
#include "library/kit/wash/WashSymbols.h"
#include "library/repair/RepairArt.h"
#include "library/repair/ScratchSymbols.h"
#include "library/repair/SirenSymbols.h"
#include "library/repair/WheelSymbols.h"
#include "library/task/FireTaskSymbol.h"
#include "library/task/MedicalTaskSymbol.h"
#include "library/task/PoliceTaskSymbol.h"
#include "library/task/ToolSequenceSymbol.h"
#include "library/task/VehicleTaskSymbol.h"
#include "runtime/core/Trace.h"
#include "scenes/MainStageClip.h"
#include "webgame/utils/LabelMaker.h"

namespace sudrovan {

namespace {

// Sets both the length of the main stage clip and the range checked for unfilled frames.
constexpr int kMainFrames = 16;
// Used by the preloader's labels and by preloaderTexts alike, so a change here keeps the style
// laid out ahead equal to the one shown.
constexpr double kTitleSize = 120, kLoaderTextSize = 40;
constexpr uint32_t kTitleColour = 0xFFFFFF, kLoaderTextColour = 0x2B2B3A;

// Each placement lives on frame 1 or on frame 2 and none spans both, so nothing of the preloader
// remains once the root reaches "startFrame". On frame 2 the slider and music button come after
// "main" and are drawn over the screens.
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
             // Starts empty; code finds the field by its name to write the loading text.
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

// Collects the screens from the contributors first and adds the shared buttons afterwards, since
// later placements are drawn on top.
std::shared_ptr<rt::Timeline> mainTimeline(rt::SymbolLibrary& library, rt::ArtFiles& art) {
    auto t = std::make_shared<rt::Timeline>();
    t->symbolName = "MainStageClip";
    t->totalFrames = kMainFrames;
    // The context only refers to this timeline, so contributors write straight into it. It must
    // not be kept beyond this call.
    MainFrameContext context{*t, library, art};
    std::set<int> filled;
    // A frame claimed by two contributors is kept once in the set without notice, though the
    // placements of both remain in the timeline.
    for (const auto& content : mainFrameContents())
        filled.merge(content(context));
    // Checks the returned frame numbers, not the placements: a contributor that places a screen
    // but forgets to return its frame is still logged here.
    for (int f = 1; f <= kMainFrames; ++f)
        if (!filled.count(f))
            rt::trace("library: no screen fills main frame " + std::to_string(f));
    t->placements.push_back(placedAt("nextBtn", 2, 2, library.maker("BtnNext"), 1160, 660));
    // Top right, well apart from the page arrows and the next button.
    t->placements.push_back(placedAt("btnMore", 2, 2, library.maker("BtnMore"), 1180, 64));
    // Same symbol and position as "nextBtn" on frame 2, but under another name, so code must ask
    // for the name that fits the frame. Frames 1, 15 and 16 have neither.
    t->placements.push_back(placedAt("btnNext", 3, 14, library.maker("BtnNext"), 1160, 660));
    t->placements.push_back(placedAt("skipBtn", 3, 14, library.maker("BtnSkip"), 1170, 90));
    return t;
}

}  // namespace

// The title is listed as it appears. "Loader_txt" starts empty, so the digits and the percent sign
// stand in for the text it will show.
std::vector<rt::WarmText> preloaderTexts() {
    return {{GameMain::gameTitle, labelStyle(kTitleSize, kTitleColour)},
            {"0123456789%", labelStyle(kLoaderTextSize, kLoaderTextColour)}};
}

// Every symbol, in the order it is defined. A symbol's instances look up the symbols they place
// when they are made, so the order only keeps the reading plain: what a screen places comes first.
void defineGameSymbols(rt::SymbolLibrary& library, rt::ArtFiles& art) {
    // The kit's symbols, placed by many screens.
    defineShellSymbols(library, art);
    defineVehicleSymbols(library, art);
    // The screens, in the order of the main stage clip's frames.
    defineHomeIntro(library, art);
    defineVehicleScreen(library, art);
    defineWashSymbols(library, art);
    defineScratchSymbols(library, art);
    repairArt::defineTargetRing(library, art);
    defineSirenSymbols(library, art);
    defineWheelSymbols(library, art);
    defineTapToContinue(library, art);
    defineDrive(library, art);
    defineDestinationChoice(library, art);
    defineTaskSymbols(library, art);
    defineToolSequence(library, art);
    definePoliceTaskParts(library, art);
    defineMedicalTaskParts(library, art);
    defineFireTaskParts(library, art);
    defineVehicleTask(library, art);
    // The kit is built once and passed as a shared pointer, so its lifetime does not depend on
    // this function.
    defineDecorSymbols(library, std::make_shared<DecorKit>(art));
    defineAppShellSymbols(library, art);
    // The main stage clip places the screens on its frames (MainFrames.cpp); the root holds it.
    library.defineClip<MainStageClip>(mainTimeline(library, art));
    library.defineClip<GameMain>(rootTimeline(library, art));
}

}  // namespace sudrovan
