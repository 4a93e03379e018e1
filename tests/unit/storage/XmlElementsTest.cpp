/*
 * Feeds short XML texts to readXmlElements and checks the tree it returns, or the reason it leaves
 * in the error string when it returns nothing.
 */
#include "runtime/storage/XmlElements.h"

#include <gtest/gtest.h>

namespace rt {
namespace {

TEST(XmlElements, ReadsNestedElementsAndPlainAttributesInOrder) {
    std::string error;
    const auto root = readXmlElements(
        "<games v=\"2\"><game title=\"Bus\" url=\"https://a\"/>text<!-- c --><x:game "
        "xmlns:x=\"urn:x\"><inner/></x:game></games>",
        "list.xml", error);
    ASSERT_TRUE(root) << error;
    EXPECT_EQ(root->name, "games");
    EXPECT_EQ(root->attribute("v"), "2");
    // The loose text and the comment between the elements make no children, and "x:game" is
    // reported without its prefix.
    ASSERT_EQ(root->children.size(), 2u);
    EXPECT_EQ(root->children[0].attributes, (std::vector<std::pair<std::string, std::string>>{
                                                {"title", "Bus"}, {"url", "https://a"}}));
    EXPECT_EQ(root->children[1].name, "game");
    ASSERT_EQ(root->children[1].children.size(), 1u);
    EXPECT_EQ(root->children[1].children[0].name, "inner");
    // A missing attribute is nullopt, which a caller can tell from an empty one.
    EXPECT_EQ(root->attribute("missing"), std::nullopt);
}

TEST(XmlElements, ExpandsNoEntity) {
    std::string error;
    const auto root =
        readXmlElements("<!DOCTYPE g [<!ENTITY e \"BIG\">]><g a=\"x&e;y\"/>", "e.xml", error);
    ASSERT_TRUE(root) << error;
    // The reference drops out and the text around it stays; the document is still accepted.
    EXPECT_EQ(root->attribute("a"), "xy");
}

TEST(XmlElements, RefusesADocumentThatNamesAnOutsideEntity) {
    std::string error;
    // An entity with a SYSTEM address fails the whole document, unlike the inline one above.
    EXPECT_FALSE(
        readXmlElements("<!DOCTYPE g [<!ENTITY e SYSTEM \"file:///etc/passwd\">]><g a=\"x&e;y\"/>",
                        "e.xml", error));
    EXPECT_NE(error.find("external entity"), std::string::npos) << error;
}

TEST(XmlElements, MalformedDocumentGivesTheReason) {
    std::string error;
    // The inner game is still open when games closes.
    EXPECT_FALSE(readXmlElements("<games><game></games>", "bad.xml", error));
    EXPECT_NE(error.find("line 1"), std::string::npos) << error;
}

}  // namespace
}  // namespace rt
