// The vehicle art and symbols: every file holds the named parts later screens take apart (siren,
// wheels with tyre, rim and five bolts, roof, outline) at the places they rely on, and the
// "Vehicle" and "VehicleThumb" clips show the right vehicle on each of their eight frames.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "fixtures/QuietTrace.h"
#include "library/kit/vehicles/VehicleInfo.h"
#include "library/kit/vehicles/VehicleSymbols.h"
#include "runtime/core/Trace.h"
#include "runtime/display/Clip.h"

namespace sudrovan {
namespace {

// The order counts: the first test compares the child ids with this list as a sequence, from
// `outline` at the bottom to `wheelFront` on top. The other tests use it only as a set of names.
const std::vector<std::string> kParts = {"outline", "body",  "emblems",   "windows",
                                         "roof",    "siren", "wheelBack", "wheelFront"};

// Gives null both for a missing child and for a child that is not a container, so callers assert
// on the result before they use it.
std::shared_ptr<rt::Container> childContainer(const rt::Container& c, std::string_view name) {
    return std::dynamic_pointer_cast<rt::Container>(c.getChildByName(name));
}

// Bounds of a part in the vehicle's own space.
rt::Rect partBounds(const rt::Container& vehicle, std::string_view name) {
    // A missing part gives an empty rectangle instead of a crash, so its absence shows as a failed
    // size check: an outline of width 0 is not within 50 of 700.
    auto part = vehicle.getChildByName(name);
    return part ? part->getBounds(&vehicle) : rt::Rect{};
}

// Counts the node's own graphics items and those of its whole subtree, so a path nested in a
// further group is counted too. A node without graphics adds nothing.
int drawnPaths(const rt::ArtNode& node) {
    int n = node.graphics ? static_cast<int>(node.graphics->items.size()) : 0;
    for (const auto& child : node.children)
        n += drawnPaths(child);
    return n;
}

// The parameter is the vehicle's number, counted from 1 as in the table, so each test below runs
// once per vehicle.
class VehicleArt : public ::testing::TestWithParam<int> {
  protected:
    rt::ArtFiles art{std::filesystem::path(SUDROVAN_ASSET_DIR) / "art"};
    const VehicleInfo& info() const { return vehicleInfo(GetParam()); }
};

TEST_P(VehicleArt, FileHasTheVehicleWithItsPartsInDrawingOrder) {
    const rt::ArtDocument* doc = art.get(std::string(info().file));
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->width, 800);
    EXPECT_EQ(doc->height, 400);
    // This has to stop the test on failure, since `front()` on an empty list is undefined.
    ASSERT_EQ(doc->root.children.size(), 1u) << "one top-level group";
    const rt::ArtNode& vehicle = doc->root.children.front();
    EXPECT_EQ(vehicle.id, "vehicle");
    // This offset is what makes the art box run from -400 to 400 and from -220 to 180 in the
    // vehicle's own space, the limits the next test uses.
    EXPECT_EQ(vehicle.transform.tx, 400);
    EXPECT_EQ(vehicle.transform.ty, 220);
    std::vector<std::string> ids;
    for (const auto& child : vehicle.children)
        ids.push_back(child.id);
    EXPECT_EQ(ids, kParts);
    const rt::ArtNode* outline = rt::findArtNode(vehicle, "outline");
    ASSERT_NE(outline, nullptr);
    EXPECT_EQ(drawnPaths(*outline), 1) << "the outline is one path";
}

TEST_P(VehicleArt, OutlineIsTheBodySizeAndTheWholeVehicleFitsTheArtBox) {
    auto vehicle = buildVehicle(art, GetParam());
    const rt::Rect outline = partBounds(*vehicle, "outline");
    EXPECT_NEAR(outline.width, 700, 50);
    EXPECT_GE(outline.height, 230);
    EXPECT_LE(outline.height, 340);
    EXPECT_NEAR(outline.x + outline.width / 2, 0, 20) << "centred on the origin";
    const rt::Rect all = vehicle->getBounds(vehicle.get());
    EXPECT_NEAR(all.width, 720, 60);
    EXPECT_NEAR(all.height, 335, 35);
    // Inside the 800 × 400 art box around the origin at (400, 220).
    EXPECT_GE(all.x, -400);
    EXPECT_LE(all.x + all.width, 400);
    EXPECT_GE(all.y, -220);
    // The box is 400 high and the origin lies 220 below its top, which leaves 400 - 220 = 180
    // below the origin.
    EXPECT_LE(all.y + all.height, 180);
}

TEST_P(VehicleArt, WheelsHaveATyreARimAndFiveBoltsRoundTheHub) {
    auto vehicle = buildVehicle(art, GetParam());
    const rt::Rect outline = partBounds(*vehicle, "outline");
    for (const char* name : {"wheelBack", "wheelFront"}) {
        SCOPED_TRACE(name);
        auto wheel = childContainer(*vehicle, name);
        ASSERT_NE(wheel, nullptr);
        EXPECT_GE(wheel->y(), 100);
        EXPECT_LE(wheel->y(), 150);
        auto tyre = wheel->getChildByName("tyre");
        auto rim = wheel->getChildByName("rim");
        ASSERT_NE(tyre, nullptr);
        ASSERT_NE(rim, nullptr);
        // Measured in the wheel's own space, so the hub checks do not depend on where the wheel
        // sits on the vehicle.
        const rt::Rect t = tyre->getBounds(wheel.get());
        const double radius = t.width / 2;
        EXPECT_NEAR(t.x + radius, 0, 1) << "the origin is the hub";
        EXPECT_NEAR(t.y + t.height / 2, 0, 1);
        // Hub height plus the tyre's lower edge, in the vehicle's space. A hub at y 110 with a
        // tyre from -47 to 47 gives 110 - 47 + 94 = 157; anything from 149 to 165 passes.
        EXPECT_NEAR(wheel->y() + t.y + t.height, 157, 8) << "standing on the ground";
        EXPECT_GT(wheel->y() + t.y + t.height, outline.y + outline.height) << "below the body";
        const double rimRadius = rim->getBounds(wheel.get()).width / 2;
        EXPECT_LT(rimRadius, radius);
        std::set<int> angles;
        for (int i = 1; i <= 5; ++i) {
            auto bolt = wheel->getChildByName("bolt" + std::to_string(i));
            ASSERT_NE(bolt, nullptr) << "bolt" << i;
            const double distance = std::hypot(bolt->x(), bolt->y());
            // A bolt too near the hub would have no meaningful direction for the angle taken
            // below. The next check adds half the bolt's width, so its outer edge and not just its
            // centre stays within the rim.
            EXPECT_GT(distance, 8);
            EXPECT_LT(distance + bolt->getBounds(wheel.get()).width / 2, rimRadius);
            // Angles are rounded to steps of ten degrees. Bolts at 0, 72, 144, -144 and -72
            // degrees give 0, 7, 14, -14 and -7, five different entries; two bolts in the same
            // step would fall together and make the set smaller.
            angles.insert(
                static_cast<int>(std::lround(std::atan2(bolt->y(), bolt->x()) * 180 / M_PI / 10)));
        }
        EXPECT_EQ(angles.size(), 5u) << "bolts spread round the hub";
    }
    auto back = vehicle->getChildByName("wheelBack");
    auto front = vehicle->getChildByName("wheelFront");
    ASSERT_TRUE(back && front);
    EXPECT_LT(back->x(), -100) << "the vehicle faces right";
    EXPECT_GT(front->x(), 100);
    EXPECT_NEAR(back->y(), front->y(), 1);
}

TEST_P(VehicleArt, SirenStandsOnTheRoofAndTheRoofIsTheTopOfTheBody) {
    auto vehicle = buildVehicle(art, GetParam());
    auto siren = vehicle->getChildByName("siren");
    auto roof = childContainer(*vehicle, "roof");
    ASSERT_TRUE(siren && roof);
    const rt::Rect r = partBounds(*vehicle, "roof");
    const rt::Rect outline = partBounds(*vehicle, "outline");
    // y grows downwards, so the smaller y is the higher edge and equal `y` values mean equal tops.
    EXPECT_NEAR(r.y, outline.y, 3) << "the roof covers the top";
    EXPECT_GT(r.width, 150);
    EXPECT_GT(r.height, 12);
    // The siren's origin is its base: it rests on the roof panel and rises above it.
    EXPECT_LT(siren->y(), r.y + 6);
    EXPECT_GT(siren->x(), r.x);
    EXPECT_LT(siren->x(), r.x + r.width);
    // The probe lies 6 units below the siren's base, in line with the tolerance above: the base
    // may sit a little under the roof's top edge, but roof must be found there.
    EXPECT_TRUE(roof->hitSubtree({siren->x(), siren->y() + 6})) << "no gap under the siren";
    // Taken in the siren's own space, where 0 is its base: it may reach at most 6 below that and
    // must rise more than 20 above it.
    const rt::Rect s = siren->getBounds(siren.get());
    EXPECT_LE(s.y + s.height, 6);
    EXPECT_LT(s.y, -20);
    EXPECT_NEAR(s.x + s.width / 2, 0, 2) << "the origin is the base centre";
}

TEST_P(VehicleArt, SirenAndWheelsComeOffWithoutTakingTheBody) {
    auto vehicle = buildVehicle(art, GetParam());
    const rt::Rect outline = partBounds(*vehicle, "outline");
    for (const char* part : {"siren", "wheelBack", "wheelFront"}) {
        // This pointer keeps the part alive while it is off the vehicle, so the same object can be
        // put back before the next part is tried.
        auto child = vehicle->getChildByName(part);
        ASSERT_NE(child, nullptr);
        vehicle->removeChild(*child);
        EXPECT_EQ(partBounds(*vehicle, "outline"), outline);
        vehicle->addChild(child);
    }
    // Only presence is checked here, not the drawing order, after each part has been removed and
    // added again.
    for (const auto& name : kParts)
        EXPECT_NE(vehicle->getChildByName(name), nullptr) << name;
}

TEST_P(VehicleArt, OutlineIsPaintedInTheTablesBodyColour) {
    std::ifstream in(std::filesystem::path(SUDROVAN_ASSET_DIR) / "art" / std::string(info().file));
    // A file that cannot be opened leaves this string empty, and the search for the outline then
    // fails the test.
    const std::string svg((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Plain searches: GCC 12 reports std::regex's own state as maybe uninitialised when optimising.
    const std::string outline = R"(<g id="outline"><path )";
    const size_t path = svg.find(outline);
    ASSERT_NE(path, std::string::npos);
    // The end of the path's tag bounds the search for its fill. A fill found after it belongs to a
    // later element, and a fill not found at all is `npos`, which is never less than `end`, so
    // both cases fail.
    const size_t end = svg.find('>', path + outline.size());
    const size_t fill = svg.find(R"(fill="#)", path);
    ASSERT_LT(fill, end);
    // The searched text `fill="#` is 7 characters long, so the six hex digits start at `fill + 7`.
    // Digits `ff0000`, for example, are read as 0xFF0000.
    EXPECT_EQ(std::stoul(svg.substr(fill + 7, 6), nullptr, 16), info().bodyColor);
}

// `Range` leaves its end out, hence the + 1 to include the last vehicle.
INSTANTIATE_TEST_SUITE_P(EachVehicle, VehicleArt, ::testing::Range(1, kVehicleCount + 1));

TEST(VehicleTable, ServicesShareColourAndDestination) {
    // Indexed by `n - 1` for every vehicle, so it needs at least `kVehicleCount` entries, in the
    // order of the vehicle numbers.
    const std::pair<Service, int> expected[] = {
        {Service::Police, 3}, {Service::Police, 3}, {Service::Police, 3},  {Service::Fire, 1},
        {Service::Fire, 1},   {Service::Fire, 1},   {Service::Medical, 2}, {Service::Medical, 2}};
    std::set<uint32_t> colours;
    for (int n = 1; n <= kVehicleCount; ++n) {
        const VehicleInfo& v = vehicleInfo(n);
        SCOPED_TRACE(n);
        EXPECT_EQ(v.petNo, n);
        EXPECT_EQ(v.file, "vehicles/vehicle" + std::to_string(n) + ".svg");
        EXPECT_EQ(v.service, expected[n - 1].first);
        EXPECT_EQ(v.place, expected[n - 1].second);
        // Police is 1, fire 4, medical 7: each shares the first of its service's colour.
        const int first = v.service == Service::Police ? 1 : v.service == Service::Fire ? 4 : 7;
        EXPECT_EQ(v.serviceColor, vehicleInfo(first).serviceColor);
        colours.insert(v.serviceColor);
    }
    // The loop shows that vehicles of one service share a colour; a set of exactly three shows
    // that no two services do.
    EXPECT_EQ(colours.size(), 3u) << "one colour per service";
}

TEST(VehicleTable, FireVehiclesAreOneRedInTheirDrawingRoofAndBadge) {
    // Numbers 4 to 6 are the fire vehicles in the table checked above.
    for (int n = 4; n <= 6; ++n) {
        const VehicleInfo& v = vehicleInfo(n);
        SCOPED_TRACE(n);
        EXPECT_EQ(v.bodyColor, v.serviceColor);
        EXPECT_EQ(v.roof.body, v.serviceColor);
    }
}

class VehicleFallbacks : public ::testing::Test {
  protected:
    rt::testing::QuietTrace quiet;
    // Starts each test with an empty log, so the searches below can only match lines written by
    // that test.
    void SetUp() override { rt::clearTraceLog(); }
};

TEST_F(VehicleFallbacks, UnknownNumberShowsTheFirstVehicleAndSaysSo) {
    // 0 and 9 lie just outside the valid numbers 1 to 8 on either side.
    EXPECT_EQ(vehicleInfo(0).petNo, 1);
    EXPECT_EQ(vehicleInfo(9).petNo, 1);
    EXPECT_NE(rt::traceLog().find("no vehicle 9"), std::string::npos);
}

TEST_F(VehicleFallbacks, MissingArtGivesAnEmptyNamedVehicleAndALogLine) {
    // The folder exists but holds no art, so it is the vehicle's file that is missing and not the
    // art root. Creating it again on a later run does no harm.
    const auto empty = std::filesystem::temp_directory_path() / "sudrovan-no-vehicle-art";
    std::filesystem::create_directories(empty);
    rt::ArtFiles art(empty);
    auto vehicle = buildVehicle(art, 4);
    ASSERT_NE(vehicle, nullptr);
    EXPECT_EQ(vehicle->name(), "vehicle");
    EXPECT_EQ(vehicle->numChildren(), 0);
    EXPECT_NE(rt::traceLog().find("vehicle4.svg"), std::string::npos);
    auto thumb = buildVehicleThumb(art, 4);
    // The thumbnail's badge has to appear even though the vehicle's file could not be loaded.
    EXPECT_NE(thumb->getChildByName("badge"), nullptr);
}

class VehicleClips : public ::testing::Test {
  protected:
    void SetUp() override { defineVehicleSymbols(library, art); }
    // Declared before the library, so it is destroyed after it and outlives the symbols defined
    // with it.
    rt::ArtFiles art{std::filesystem::path(SUDROVAN_ASSET_DIR) / "art"};
    rt::SymbolLibrary library;
};

TEST_F(VehicleClips, EveryFrameShowsItsOwnVehicleWithAllParts) {
    auto clip = library.createAs<rt::Clip>("Vehicle");
    ASSERT_NE(clip, nullptr);
    ASSERT_EQ(clip->totalFrames(), kVehicleCount);
    std::set<std::pair<long, long>> shapes;
    for (int n = 1; n <= kVehicleCount; ++n) {
        SCOPED_TRACE(n);
        clip->gotoAndStop(n);
        auto vehicle = childContainer(*clip, "vehicle");
        ASSERT_NE(vehicle, nullptr);
        EXPECT_EQ(clip->numChildren(), 1);
        for (const auto& name : kParts)
            EXPECT_NE(vehicle->getChildByName(name), nullptr) << name;
        const rt::Rect roof = partBounds(*vehicle, "roof");
        // A vehicle built directly from the same art is the reference for the frame. The roof
        // serves as its mark, and the comparison is exact because both come from the same file.
        const rt::Rect mine = partBounds(*buildVehicle(art, n), "roof");
        EXPECT_EQ(roof, mine) << "frame " << n << " shows vehicle " << n;
        // Rounded so that the pairs compare cleanly. As many different pairs as vehicles means the
        // roofs tell the vehicles apart, without which the comparison above could pass with the
        // wrong vehicle on a frame.
        shapes.insert({std::lround(roof.x), std::lround(roof.width)});
    }
    EXPECT_EQ(shapes.size(), static_cast<size_t>(kVehicleCount)) << "eight different vehicles";
}

TEST_F(VehicleClips, ThumbnailsAreBadgesWithTheVehicleInside) {
    auto clip = library.createAs<rt::Clip>("VehicleThumb");
    ASSERT_NE(clip, nullptr);
    ASSERT_EQ(clip->totalFrames(), kVehicleCount);
    for (int n = 1; n <= kVehicleCount; ++n) {
        SCOPED_TRACE(n);
        clip->gotoAndStop(n);
        // These are the bounds of everything on the frame, so a vehicle sticking out of its badge
        // would widen or shift them and fail the checks below.
        const rt::Rect badge = clip->getBounds(clip.get());
        EXPECT_NEAR(badge.width, 2 * kThumbRadius, 6);
        EXPECT_NEAR(badge.x + badge.width / 2, 0, 1);
        EXPECT_NEAR(badge.y + badge.height / 2, 0, 1);
        auto thumb = childContainer(*clip, "thumb");
        ASSERT_NE(thumb, nullptr);
        auto vehicle = childContainer(*thumb, "vehicle");
        ASSERT_NE(vehicle, nullptr);
        ASSERT_NE(vehicle->getChildByName("siren"), nullptr);
        // Measured in the clip's space, so any scaling of the thumbnail is included and the size
        // can be compared with the badge's radius.
        const rt::Rect v = vehicle->getBounds(clip.get());
        EXPECT_GT(v.width, kThumbRadius) << "big enough to recognise";
        // Checks the four corners of the bounding box. A circle is convex, so once the corners are
        // inside it the whole box is, and the vehicle with it.
        for (double x : {v.x, v.x + v.width})
            for (double y : {v.y, v.y + v.height})
                EXPECT_LT(std::hypot(x, y), kThumbRadius - 8) << "inside the rim";
    }
}

}  // namespace
}  // namespace sudrovan
