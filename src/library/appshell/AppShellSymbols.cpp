/*
 * Fills the symbol library with the clips and screens of the app shell, and places the loading
 * clip on the main timeline. Most entries are factories that build a fresh display tree from an
 * art part at each call and give null when the part is missing. They hold the art files by
 * reference, so those must outlive the library's use of them. The helpers above the definitions
 * build the shared pieces: bare art, the turning wheel and the text labels.
 */
#include "library/appshell/AppShellSymbols.h"

#include "app/LaodingMC.h"
#include "app/PrivacyButtonClip.h"
#include "library/kit/appshell/McWin.h"
#include "runtime/display/TextField.h"

namespace sudrovan {

namespace {

constexpr const char* LOADING = "appshell/loading.svg";
constexpr const char* LEAVEUI = "appshell/leaveui.svg";
constexpr int kLoadingClipFrame = 6;

// The children of an art part in a fresh container at the origin; null when the part is missing.
std::shared_ptr<rt::Container> partChildren(rt::ArtFiles& art, const char* file, const char* id) {
    const rt::ArtNode* node = art.part(file, id);
    if (!node)
        return nullptr;
    auto c = std::make_shared<rt::Container>();
    rt::buildChildrenInto(*c, *node);
    return c;
}

// A plain clip (no class of its own): the ad controller hides it when the advert opens.
std::shared_ptr<rt::Clip> turningWheel(rt::ArtFiles& art) {
    auto t = std::make_shared<rt::Timeline>();
    t->totalFrames = 24;
    rt::Keyframe from, to;
    from.frame = 1;
    from.tween = true;
    to.frame = 24;
    // 345 and not 360: 24 frames have 23 steps between them, 15 degrees each, and the jump from
    // the last frame to the first is the twenty-fourth. A full 360 would show the same position
    // twice.
    to.rotation = 345;
    t->placements.push_back({"wheelArt",
                             1,
                             24,
                             [&art] {
                                 return std::static_pointer_cast<rt::DisplayObject>(
                                     partChildren(art, LOADING, "wheel"));
                             },
                             {from, to}});
    auto clip = std::make_shared<rt::Clip>(t);
    clip->setName("wheel");
    return clip;
}

// A name that is not found is passed over, so one routine serves art with either set of names.
void renameDescendant(rt::Container& in, const char* from, const char* to) {
    if (auto o = in.findDescendant(from))
        o->setName(to);
}

rt::SymbolLibrary::Factory loadingScreen(rt::ArtFiles& art, const char* part, double wheelY) {
    // The factory keeps the part name as a pointer, so it has to be a literal or live as long.
    return [&art, part, wheelY]() -> std::shared_ptr<rt::DisplayObject> {
        auto screen = partChildren(art, LOADING, part);
        if (!screen)
            return nullptr;
        renameDescendant(*screen, "loadbar2", "loadbar");
        renameDescendant(*screen, "bar2", "bar");
        // This must follow the renaming, or a "bar2" would not be found here. The bar starts
        // empty, at no width.
        if (auto bar = screen->findDescendant("bar"))
            bar->setScaleX(0);
        auto wheel = turningWheel(art);
        wheel->setPosition(640, wheelY);
        // Added last, the wheel is drawn over the screen's art.
        screen->addChild(wheel);
        return screen;
    };
}

std::shared_ptr<rt::TextField> label(const std::string& text, double size, double x, double y,
                                     double w) {
    auto t = std::make_shared<rt::TextField>();
    rt::TextStyle style;
    style.size = size;
    style.bold = true;
    style.color = 0x2B2B3A;
    style.align = rt::TextStyle::Align::Center;
    t->setFormat(style);
    // The box height follows the type size: 44 gives 70.4.
    t->setBoxSize(w, size * 1.6);
    t->setText(text);
    t->setPosition(x, y);
    // The text takes no presses, so it does not stand in the way of what lies beneath.
    t->setMouseEnabled(false);
    return t;
}

}  // namespace

void defineAppShellSymbols(rt::SymbolLibrary& library, rt::ArtFiles& art) {
    defineMcWin(library, art);
    auto privacy = std::make_shared<rt::Timeline>();
    privacy->symbolName = "privacy_6";
    privacy->placements.push_back({"art", 1, 1, library.maker("PrivacyBadge"), {}});
    library.defineClip<PrivacyButtonClip>(privacy);
    // The wheel stands on the road of the first screen and in the light of the second.
    library.define("LoadingMc", loadingScreen(art, "LoadingMc", 568));
    library.define("LoadingMc2", loadingScreen(art, "LoadingMc2", 280));
    // This timeline has no placements; what the clip shows has to come from its class.
    auto tmc = std::make_shared<rt::Timeline>();
    tmc->symbolName = "LaodingMC";
    tmc->totalFrames = 1;
    library.defineClip<LaodingMC>(tmc);
    library.define("LeaveUiResume", [&art]() -> std::shared_ptr<rt::DisplayObject> {
        auto face = partChildren(art, LEAVEUI, "resume_ui");
        // Both faces centre their text on x = 634: here 334 + 600 / 2, below 284 + 700 / 2.
        if (face)
            face->addChild(label("Tap to play on", 44, 334, 392, 600));
        return face;
    });
    library.define("LeaveUiLeave", [&art]() -> std::shared_ptr<rt::DisplayObject> {
        auto face = partChildren(art, LEAVEUI, "leave_ui");
        if (face)
            face->addChild(label("Leave the game?", 54, 284, 60, 700));
        return face;
    });
}

std::set<int> appShellFrames(MainFrameContext& context) {
    // First and last frame are the same, so the clip stands on that one frame only. The name asked
    // for must match the symbolName given in defineAppShellSymbols.
    context.timeline.placements.push_back(
        {"TMC", kLoadingClipFrame, kLoadingClipFrame, context.library.maker("LaodingMC"), {}});
    return {};
}

}  // namespace sudrovan
