// The dress-up content of every vehicle: the layers the screen turns, and items that sit on the
// vehicle's own parts (a sticker on its door, a topper on its siren, paint inside its silhouette).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "doubles/GameApplication.h"
#include "library/decor/DecorSymbols.h"
#include "library/kit/decor/DecorKit.h"
#include "library/kit/vehicles/VehicleSymbols.h"
#include "runtime/application/Application.h"
#include "runtime/display/Clip.h"
#include "runtime/display/Stage.h"
#include "scenes/DecorationTable.h"

namespace sudrovan {
namespace {

// Runs once for each vehicle number and holds that vehicle, so a test can compare the kit's items
// with the parts they belong on.
class DecorContent : public ::testing::TestWithParam<int> {
  protected:
    sudrovan::GameApplication app;
    rt::ArtFiles art{std::filesystem::path(SUDROVAN_ASSET_DIR) / "art"};
    std::shared_ptr<DecorKit> kit = std::make_shared<DecorKit>(art);
    std::shared_ptr<rt::Container> vehicle;

    void SetUp() override {
        vehicle = buildVehicle(art, GetParam());
        // With the vehicle at the stage's origin, its coordinates and the stage's are the same, so
        // the middle of an item, measured in the item's own space, can be tested directly against
        // a part.
        vehicle->setPosition(0, 0);
        app.stage().addChild(vehicle);
    }
    bool on(const char* part, rt::Point p) const {
        return vehicle->getChildByName(part)->hitTestPoint(p.x, p.y, true);
    }
};

TEST_P(DecorContent, ShowHoldsTheThreeLayersWithAFrameForEveryItem) {
    rt::SymbolLibrary library;
    defineDecorSymbols(library, kit);
    auto show = library.createAs<rt::Clip>("DecorShow");
    ASSERT_TRUE(show);
    show->gotoAndStop(GetParam());
    auto mc = std::dynamic_pointer_cast<rt::Container>(show->getChildByName("mc"));
    ASSERT_TRUE(mc);
    const auto& row = decoration::rowOf(GetParam());
    // The topper layer is as long as the highest frame named in the vehicle's row; the paint and
    // sticker layers have the same length for all vehicles.
    const int frames[3] = {decorList::PAINT_ITEMS, *std::max_element(row.begin(), row.end()),
                           decorList::STICKER_ITEMS};
    for (int l = 0; l < 3; ++l) {
        auto layer =
            std::dynamic_pointer_cast<rt::Clip>(mc->getChildByName("LV" + std::to_string(l)));
        ASSERT_TRUE(layer) << l;
        EXPECT_EQ(layer->totalFrames(), frames[l]);
        EXPECT_EQ(layer->numChildren(), 0) << "frame 1 shows nothing";
        for (int f = 2; f <= layer->totalFrames(); ++f) {
            layer->gotoAndStop(f);
            // an item on every frame but the one a clearing topper points at
            const bool cleared = l == 1 && std::find(row.begin() + 1, row.end(), f) == row.end();
            // With a row of 1, 2, 3 and 5, layer LV1 has five frames and frame 4 has to be empty.
            // The first entry counts for the length but is left out of the search.
            EXPECT_EQ(layer->numChildren(), cleared ? 0 : 1) << "LV" << l << " frame " << f;
        }
    }
}

TEST_P(DecorContent, EveryStickerSitsOnTheFrontDoor) {
    for (int s = 1; s <= decor::STICKER_COUNT; ++s) {
        auto sticker = kit->sticker(GetParam(), s);
        const rt::Rect b = sticker->getBounds(sticker.get());
        const rt::Point middle{b.x + b.width / 2, b.y + b.height / 2};
        EXPECT_TRUE(on("outline", middle)) << "sticker " << s;
        EXPECT_FALSE(on("windows", middle)) << "sticker " << s;
        EXPECT_FALSE(on("wheelFront", middle) || on("wheelBack", middle)) << "sticker " << s;
        // in the front half, where the doors are
        const rt::Rect outline = vehicle->getChildByName("outline")->getBounds(vehicle.get());
        // An outline from x -200 with a width of 400 puts the limit at -40, so the sticker's
        // middle has to lie to the right of that.
        EXPECT_GT(middle.x, outline.x + outline.width * 0.4) << "sticker " << s;
    }
}

TEST_P(DecorContent, EveryTopperStandsOnTheSiren) {
    const rt::Rect siren = vehicle->getChildByName("siren")->getBounds(vehicle.get());
    for (int t = 1; t <= decor::TOPPERS_COUNT; ++t) {
        auto topper = kit->topper(GetParam(), t);
        const rt::Rect b = topper->getBounds(topper.get());
        // The topper's foot may be up to 10 units above or below the siren's top, and the siren's
        // middle has to lie between the topper's sides.
        EXPECT_NEAR(b.bottom(), siren.y, 10) << "topper " << t;
        const double middle = siren.x + siren.width / 2;
        EXPECT_LT(b.x, middle) << "topper " << t;
        EXPECT_GT(b.right(), middle) << "topper " << t;
    }
}

TEST_P(DecorContent, PaintStaysInsideTheSilhouetteBetweenWindowsAndWheels) {
    const rt::Rect outline = vehicle->getChildByName("outline")->getBounds(vehicle.get());
    for (int d = 1; d <= decor::DECALS; ++d) {
        auto decal = kit->decal(GetParam(), d);
        auto paint = decal->getChildByName("paint");
        ASSERT_TRUE(paint && paint->mask()) << "decal " << d;
        // The mask has to have exactly the outline's box, so paint reaching beyond that box does
        // not show.
        EXPECT_EQ(paint->mask()->getBounds(decal.get()), outline) << "decal " << d;
        const rt::Rect b = paint->getBounds(decal.get());
        const VehicleAnchors& a = kit->anchors(GetParam());
        // The paint may pass the band by 12 units at either end: with bandTop at 100 it may start
        // at 88 but not at 87.
        EXPECT_GE(b.y, a.bandTop - 12) << "decal " << d;
        EXPECT_LE(b.bottom(), a.bandBottom + 12) << "decal " << d;
    }
}

// The upper end of Range is left out, so this covers vehicles 1 to 8.
INSTANTIATE_TEST_SUITE_P(Vehicles, DecorContent, ::testing::Range(1, 9));

}  // namespace
}  // namespace sudrovan
