/*
 * Feeds small documents to parseXmlTree and checks the tree of names, own text, attributes and
 * children, or the error text that comes with an empty result. Several tests declare entities in
 * the DTD and show that references to them add nothing to the text or attributes.
 */
#include "runtime/net/XmlTree.h"

#include <gtest/gtest.h>

#include <chrono>

namespace rt {
namespace {

TEST(XmlTree, ElementsWithTheirOwnTextAndCdata) {
    std::string error;
    const auto root = parseXmlTree(
        "<?xml version=\"1.0\"?><data><a>one &amp; <![CDATA[<two>]]></a><b><c>x</c>y</b></data>",
        error);
    ASSERT_TRUE(root) << error;
    EXPECT_EQ(root->name, "data");
    ASSERT_EQ(root->children.size(), 2u);
    EXPECT_EQ(root->child("a")->text, "one & <two>");
    // The "x" inside c is not folded into its parent: b keeps just the text directly within it.
    EXPECT_EQ(root->child("b")->text, "y");
    EXPECT_EQ(root->child("b")->child("c")->text, "x");
    EXPECT_EQ(root->child("none"), nullptr);
}

TEST(XmlTree, PlainAttributesInOrderWithoutEntities) {
    std::string error;
    const auto root = parseXmlTree(
        "<!DOCTYPE g [<!ENTITY e \"BIG\">]><games v=\"2\" x:skip=\"1\" xmlns:x=\"urn:x\">"
        "<game title=\"Bus\" url=\"https://a\" note=\"x&e;y\"/></games>",
        error);
    ASSERT_TRUE(root) << error;
    EXPECT_EQ(root->attribute("v"), "2");
    // The document has x:skip, and a prefixed attribute is not offered under its local name
    // either.
    EXPECT_EQ(root->attribute("skip"), std::nullopt);
    EXPECT_EQ(root->attribute("missing"), std::nullopt);
    // The reference to e is dropped and its surroundings stay, so "x&e;y" becomes "xy". Comparing
    // the whole vector checks the order too.
    EXPECT_EQ(root->child("game")->attributes,
              (std::vector<std::pair<std::string, std::string>>{
                  {"title", "Bus"}, {"url", "https://a"}, {"note", "xy"}}));
}

TEST(XmlTree, MalformedDocumentsAreRefused) {
    // The last text is refused because XML allows a single root element.
    for (const char* text : {"", "<a>", "<a></b>", "not xml", "<a/><b/>"}) {
        std::string error;
        EXPECT_FALSE(parseXmlTree(text, error)) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
}

TEST(XmlTree, AnEntityBombIsNeitherExpandedNorSlow) {
    // a has 10 characters and each entity after it refers to the previous one ten times: b would
    // give 100, and j 10 to the 10th.
    std::string doc = "<?xml version=\"1.0\"?><!DOCTYPE r [<!ENTITY a \"aaaaaaaaaa\">";
    for (char c = 'b'; c <= 'j'; ++c) {
        const char prev = static_cast<char>(c - 1);
        doc += std::string("<!ENTITY ") + c + " \"";
        for (int i = 0; i < 10; ++i)
            doc += std::string("&") + prev + ";";
        doc += "\">";
    }
    doc += "]><r><text_url>&j;</text_url></r>";
    const auto start = std::chrono::steady_clock::now();
    std::string error;
    const auto root = parseXmlTree(doc, error);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    // Refusing the document is accepted as well; if a tree comes back, the reference must have
    // added no text.
    if (root) {
        ASSERT_NE(root->child("text_url"), nullptr);
        EXPECT_EQ(root->child("text_url")->text, "");
    }
}

TEST(XmlTree, ExternalEntitiesAreNotFetched) {
    std::string error;
    const auto root = parseXmlTree(
        "<?xml version=\"1.0\"?><!DOCTYPE r [<!ENTITY x SYSTEM \"file:///etc/hostname\">]>"
        "<r>&x;</r>",
        error);
    ASSERT_TRUE(root) << error;
    EXPECT_EQ(root->text, "");
}

}  // namespace
}  // namespace rt
