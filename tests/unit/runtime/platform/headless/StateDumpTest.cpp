/*
 * Checks the exact JSON text of a small display tree, including key order, so any added or
 * reordered field shows up here. A clip reports its symbol name as type and carries frame numbers;
 * a plain container has neither.
 */
#include "runtime/platform/headless/StateDump.h"

#include <gtest/gtest.h>

#include <cmath>

#include "runtime/display/Clip.h"

namespace rt {
namespace {

TEST(StateDump, TreeWithClipFramesEscapedNamesAndNoNonNumbers) {
    auto t = std::make_shared<Timeline>();
    t->symbolName = "Sym";
    t->totalFrames = 3;
    auto clip = std::make_shared<Clip>(t);
    clip->setName("say \"hi\"\n");
    // JSON has no way to write NaN, so y must come out as null.
    clip->setPosition(10, std::nan(""));
    auto child = std::make_shared<Container>();
    child->setName("kid");
    child->setVisible(false);
    child->setAlpha(0.5);
    clip->addChild(child);
    EXPECT_EQ(dumpTreeJson(*clip),
              "{\"name\":\"say \\\"hi\\\"\\n\",\"type\":\"Sym\",\"frame\":1,\"totalFrames\":3,"
              "\"x\":10,\"y\":null,\"visible\":true,\"alpha\":1,\"children\":["
              "{\"name\":\"kid\",\"type\":\"Container\",\"x\":0,\"y\":0,\"visible\":false,"
              "\"alpha\":0.5,\"children\":[]}]}");
    EXPECT_EQ(jsonQuote(std::string("a\x01", 2)), "\"a\\u0001\"");
}

}  // namespace
}  // namespace rt
