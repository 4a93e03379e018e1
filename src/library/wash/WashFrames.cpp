#include "library/wash/WashFrames.h"

#include "library/kit/wash/WashStage.h"
#include "webgame/DataVo.h"

namespace sudrovan {

namespace {

using namespace washStage;

constexpr int SPONGE = 3, SHOWER = 4, TOWEL = 5, ROOF = 8;

// Each tool rests on its start button and lets the pointer through to it until it is taken.
rt::SymbolLibrary::Factory restingTool(const rt::SymbolLibrary& library, std::string symbol,
                                       double dx, double dy, double scale) {
    return [&library, symbol = std::move(symbol), dx, dy, scale]() {
        auto tool = library.createAs<rt::Container>(symbol);
        if (!tool)
            return std::shared_ptr<rt::DisplayObject>();
        tool->setPosition(START_X + dx, START_Y + dy);
        tool->setScale(scale);
        tool->setMouseEnabled(false);
        tool->setMouseChildren(false);
        return std::static_pointer_cast<rt::DisplayObject>(tool);
    };
}

void perFrame(rt::Timeline& t, const rt::SymbolLibrary& library, const char* name,
              const char* symbol, double x, double y,
              std::initializer_list<int> frames = {SPONGE, SHOWER, TOWEL, ROOF}) {
    for (int f : frames)
        t.placements.push_back(placedAt(name, f, f, library.maker(symbol), x, y));
}

}  // namespace

std::set<int> washFrameContent(MainFrameContext& context) {
    rt::Timeline& t = context.timeline;
    rt::SymbolLibrary& library = context.library;
    t.placements.push_back({"", SPONGE, TOWEL, library.maker("WashBay"), {}});
    t.placements.push_back({"", ROOF, ROOF, library.maker("WashBay"), {}});
    t.placements.push_back(placedAt("pet", SPONGE, TOWEL, library.maker("WashPet"), PET_X, PET_Y));
    // The roof's tool lives inside the vehicle clip; its start button goes under the vehicle so
    // that the tool rests on top of it, as the other tools rest on theirs.
    perFrame(t, library, "aaa", "StartButton", START_X, START_Y, {ROOF});
    t.placements.push_back(placedAt("pet", ROOF, ROOF, library.maker("RoofPet"), PET_X, PET_Y));
    // A car wash starts with a dirty vehicle; the foam hides the dirt and the shower step shows
    // the vehicle clean.
    t.placements.push_back({"dirt",
                            SPONGE,
                            SPONGE,
                            [&library]() -> std::shared_ptr<rt::DisplayObject> {
                                auto dirt = library.createAs<rt::Clip>("WashDirt");
                                if (dirt) {
                                    dirt->setPosition(PET_X, PET_Y);
                                    dirt->gotoAndStop(DataVo::petNo);
                                    dirt->setMouseEnabled(false);
                                    dirt->setMouseChildren(false);
                                }
                                return dirt;
                            },
                            {}});
    t.placements.push_back(
        {"blankMC", SPONGE, SHOWER, [] { return std::make_shared<rt::Container>(); }, {}});
    perFrame(t, library, "aaa", "StartButton", START_X, START_Y, {SPONGE, SHOWER, TOWEL});
    perFrame(t, library, "tip", "Tip", TIP_X, TIP_Y);
    t.placements.push_back(
        {"sponge", SPONGE, SPONGE, restingTool(library, "Sponge", 0, 0, 0.9), {}});
    t.placements.push_back(
        {"shower", SHOWER, SHOWER, restingTool(library, "Shower", -70, 50, 0.75), {}});
    t.placements.push_back({"towel", TOWEL, TOWEL, restingTool(library, "Towel", 0, 0, 0.75), {}});
    perFrame(t, library, "progressBar", "ProgressBar", BAR_X, BAR_Y);
    perFrame(t, library, "", "Coin", GOLD_X, GOLD_Y);
    perFrame(t, library, "txtGold", "GoldText", GOLD_X + 34, GOLD_Y - 28);
    return {SPONGE, SHOWER, TOWEL, ROOF};
}

}  // namespace sudrovan
