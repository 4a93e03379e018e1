#pragma once
// Web pages (HTML) reduced to the text fields' safe rich text, read with libxml2's HTML parser
// with network access off: no external resource is fetched, no entity of the page's own is
// defined, and nothing of the page is run. What reaches the text: paragraphs and line breaks,
// headings (bold paragraphs), list items (bullets or numbers), bold, italic and http(s) links.
// Scripts, styles, the head, forms, images and embedded objects are dropped with their content;
// every other element is dropped and its text kept.
#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "runtime/display/RichText.h"

namespace rt {

struct HtmlLimits {
    // A longer page is refused whole: it is not what a text page of this size limit looks like.
    std::size_t maxPageBytes = 2 * 1024 * 1024;
    // Text past this many bytes is left out (a page of nothing but text could still be huge).
    std::size_t maxTextBytes = 512 * 1024;
};

// The page's text as styled runs; nullopt for a page over the size limit or one that libxml2
// could not read at all. Bytes that are not UTF-8 arrive as U+FFFD.
std::optional<std::vector<TextRun>> htmlToRichText(std::string_view html, HtmlLimits limits = {});

}  // namespace rt
