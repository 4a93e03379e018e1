/*
 * Pins the JSON text dumpTreeJson writes for a display tree. The first test compares a whole dump,
 * so key order and number format count too. The second builds a scaled parent from box()
 * rectangles and searches the dump for the fragments about bounds and hit.
 */
#include "runtime/platform/headless/StateDump.h"

#include <gtest/gtest.h>

#include <cmath>

#include "runtime/display/Clip.h"
#include "runtime/display/Shape.h"

namespace rt {
namespace {

TEST(StateDump, TreeWithClipFramesEscapedNamesAndNoNonNumbers) {
    auto t = std::make_shared<Timeline>();
    t->symbolName = "Sym";
    t->totalFrames = 3;
    auto clip = std::make_shared<Clip>(t);
    clip->setName("say \"hi\"\n");
    // NaN has no JSON form, so y has to come out as null.
    clip->setPosition(10, std::nan(""));
    auto child = std::make_shared<Container>();
    child->setName("kid");
    child->setVisible(false);
    child->setAlpha(0.5);
    clip->addChild(child);
    // Only the clip carries frame and totalFrames; the plain Container goes without. With nothing
    // drawn, both bounds are four zeros.
    EXPECT_EQ(dumpTreeJson(*clip),
              "{\"name\":\"say \\\"hi\\\"\\n\",\"type\":\"Sym\",\"frame\":1,\"totalFrames\":3,"
              "\"x\":10,\"y\":null,\"visible\":true,\"alpha\":1,\"bounds\":[0,0,0,0],\"children\":["
              "{\"name\":\"kid\",\"type\":\"Container\",\"x\":0,\"y\":0,\"visible\":false,"
              "\"alpha\":0.5,\"bounds\":[0,0,0,0],\"children\":[]}]}");
    EXPECT_EQ(jsonQuote(std::string("a\x01", 2)), "\"a\\u0001\"");
}

std::shared_ptr<Shape> box(double x, double y, double w, double h) {
    auto s = std::make_shared<Shape>();
    s->graphics().beginFill(0xFF0000);
    s->graphics().drawRect(x, y, w, h);
    s->graphics().endFill();
    return s;
}

// Bounds are in stage pixels through every parent's transform; a mask that leaves less of the
// drawing to press gives the pressable part as "hit", and only then.
TEST(StateDump, BoundsInStagePixelsAndTheHitAreaWhereAMaskCutsIt) {
    auto parent = std::make_shared<Container>();
    parent->setPosition(100, 50);
    parent->setScale(2);
    auto plain = box(0, 0, 40, 30);
    plain->setX(10);
    parent->addChild(plain);
    auto masked = box(0, 0, 40, 30);
    auto mask = box(0, 0, 20, 30);
    parent->addChild(masked);
    parent->addChild(mask);
    masked->setMask(mask);
    const std::string json = dumpTreeJson(*parent);
    // x stays local at 10, while bounds pass through the parent: 100 + 2 * 10 = 120 across, 50
    // down, and 40 by 30 doubled to 80 by 60.
    EXPECT_NE(json.find("\"x\":10,\"y\":0,\"visible\":true,\"alpha\":1,\"bounds\":[120,50,80,60],"
                        "\"children\""),
              std::string::npos)
        << json;
    // The mask's 20 by 30, doubled, leaves 40 by 60 to press.
    EXPECT_NE(json.find("\"bounds\":[100,50,80,60],\"hit\":[100,50,40,60]"), std::string::npos)
        << json;
    // First and last match coincide, so neither the unmasked box nor the mask itself has a hit
    // entry.
    EXPECT_EQ(json.find("\"hit\""), json.rfind("\"hit\"")) << json;
}

}  // namespace
}  // namespace rt
