/*
 * Turns an HTML page into styled text runs in three stages: the bytes are cleaned, libxml2 builds
 * a tree from them, and the tree is walked once. The walk maps each tag to a Kind, tracks the
 * styles and lists open around the current node, and passes text and break requests to Writer.
 * Writer holds spaces, block breaks and list markers back until a word follows, so a block that
 * ends the page adds nothing. It also counts bytes and refuses everything after the first piece
 * that does not fit. Combining marks are capped last, over the finished runs.
 */
#include "runtime/display/HtmlText.h"

#include <libxml/HTMLparser.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <climits>
#include <memory>
#include <string>
#include <utility>

#include "runtime/core/Trace.h"

namespace rt {
namespace {

// Lets unique_ptr free the tree on every return path. The runs hold copies of the text, so they
// outlive it.
struct DocFree {
    void operator()(xmlDoc* doc) const { xmlFreeDoc(doc); }
};

// What the walk does with an element. A kind that changes state in Reducer::enter needs its
// counterpart in Reducer::leave, or the change leaks into the rest of the page.
enum class Kind {
    Drop,      // the element and everything in it
    Inline,    // the tag goes, the text stays
    Block,     // a paragraph of its own
    Heading,   // a bold paragraph
    List,      // ul
    Numbered,  // ol
    Item,      // li
    Break,     // br
    Bold,
    Italic,
    Link,
    Cell,  // td, th: kept apart from their neighbours by a space
};

struct KindOf {
    std::string_view name;
    Kind kind;
};

// Names are compared exactly and must be lower case here, which is how libxml2's HTML parser
// stores element names.
constexpr std::array kKinds{
    KindOf{"script", Kind::Drop},      KindOf{"style", Kind::Drop},
    KindOf{"head", Kind::Drop},        KindOf{"title", Kind::Drop},
    KindOf{"meta", Kind::Drop},        KindOf{"link", Kind::Drop},
    KindOf{"base", Kind::Drop},        KindOf{"form", Kind::Drop},
    KindOf{"input", Kind::Drop},       KindOf{"button", Kind::Drop},
    KindOf{"select", Kind::Drop},      KindOf{"option", Kind::Drop},
    KindOf{"textarea", Kind::Drop},    KindOf{"img", Kind::Drop},
    KindOf{"picture", Kind::Drop},     KindOf{"svg", Kind::Drop},
    KindOf{"math", Kind::Drop},        KindOf{"iframe", Kind::Drop},
    KindOf{"frame", Kind::Drop},       KindOf{"frameset", Kind::Drop},
    KindOf{"object", Kind::Drop},      KindOf{"embed", Kind::Drop},
    KindOf{"applet", Kind::Drop},      KindOf{"noscript", Kind::Drop},
    KindOf{"template", Kind::Drop},    KindOf{"canvas", Kind::Drop},
    KindOf{"video", Kind::Drop},       KindOf{"audio", Kind::Drop},
    KindOf{"map", Kind::Drop},         KindOf{"dialog", Kind::Drop},
    KindOf{"p", Kind::Block},          KindOf{"div", Kind::Block},
    KindOf{"section", Kind::Block},    KindOf{"article", Kind::Block},
    KindOf{"header", Kind::Block},     KindOf{"footer", Kind::Block},
    KindOf{"main", Kind::Block},       KindOf{"aside", Kind::Block},
    KindOf{"nav", Kind::Block},        KindOf{"address", Kind::Block},
    KindOf{"blockquote", Kind::Block}, KindOf{"pre", Kind::Block},
    KindOf{"table", Kind::Block},      KindOf{"tr", Kind::Block},
    KindOf{"dl", Kind::Block},         KindOf{"dt", Kind::Block},
    KindOf{"dd", Kind::Block},         KindOf{"figure", Kind::Block},
    KindOf{"hr", Kind::Block},         KindOf{"center", Kind::Block},
    KindOf{"h1", Kind::Heading},       KindOf{"h2", Kind::Heading},
    KindOf{"h3", Kind::Heading},       KindOf{"h4", Kind::Heading},
    KindOf{"h5", Kind::Heading},       KindOf{"h6", Kind::Heading},
    KindOf{"ul", Kind::List},          KindOf{"ol", Kind::Numbered},
    KindOf{"li", Kind::Item},          KindOf{"br", Kind::Break},
    KindOf{"b", Kind::Bold},           KindOf{"strong", Kind::Bold},
    KindOf{"i", Kind::Italic},         KindOf{"em", Kind::Italic},
    KindOf{"a", Kind::Link},           KindOf{"td", Kind::Cell},
    KindOf{"th", Kind::Cell},
};

Kind kindOf(const xmlNode* node) {
    const std::string_view name(reinterpret_cast<const char*>(node->name));
    for (const KindOf& k : kKinds)
        if (k.name == name)
            return k.kind;
    // Elements outside the table, such as span or body, keep their text.
    return Kind::Inline;
}

// Bytewise is enough for UTF-8, as all five are ASCII. A no-break space (bytes C2 A0) is not among
// them, so "10 km" written with one stays a single word and keeps its gap.
bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

// The literal text of an attribute (libxml2 has already decoded character references).
std::string attributeText(const xmlNode* node, std::string_view name) {
    for (const xmlAttr* a = node->properties; a; a = a->next) {
        if (std::string_view(reinterpret_cast<const char*>(a->name)) != name)
            continue;
        std::string out;
        for (const xmlNode* c = a->children; c; c = c->next)
            if (c->type == XML_TEXT_NODE && c->content)
                out += reinterpret_cast<const char*>(c->content);
        return out;
    }
    // A missing attribute and an empty one look the same to the caller; safeWebAddress refuses
    // both, so such a link becomes plain text.
    return {};
}

// The styles open around the current node. Bold and italic are depths, not flags: with strong
// inside b, bold goes 1, 2, 1, 0, and the text after the inner element is still bold.
struct Look {
    int bold = 0;
    int italic = 0;
    // A refused address is stored as nullopt instead of being skipped, so that leaving a link can
    // pop exactly one entry.
    std::vector<std::optional<std::string>> links;  // innermost last
};

// Collects text with HTML's white-space rules: runs of blanks become one space, none at the start
// of a line; blocks are set apart by an empty line, and never more than one empty line follows.
class Writer {
  public:
    explicit Writer(std::size_t maxBytes) : m_maxBytes(maxBytes) {}

    // Blanks only set a flag, which outlives the call: "a " and " b" from two text nodes become "a
    // b". Nodes with no blank between them join up, so "un" followed by a bold "do" reads as one
    // word.
    void text(std::string_view raw, const Look& look) {
        for (std::size_t i = 0; i < raw.size();) {
            if (isSpace(raw[i])) {
                m_pendingSpace = true;
                ++i;
                continue;
            }
            std::size_t end = i;
            while (end < raw.size() && !isSpace(raw[end]))
                ++end;
            word(raw.substr(i, end - i), look);
            i = end;
        }
    }
    // Unlike a block, a break is written at once, after any block breaks still waiting. Before the
    // first text it is dropped, and three in a row after a word add only two line ends, which is
    // one empty line.
    void lineBreak(const Look& look) {
        m_pendingSpace = false;
        if (m_out.empty())
            return;
        resolveBlocks(look);
        if (m_trailingNewlines < 2)
            add("\n", look);
    }
    // The next text starts at least `newlines` line breaks after what came before.
    void block(int newlines) { m_pendingNewlines = std::max(m_pendingNewlines, newlines); }
    // The marker waits for the next word and takes that word's look. A later marker replaces it,
    // as when an item opens directly with a nested list.
    void prefix(std::string p) { m_prefix = std::move(p); }
    bool full() const { return m_full; }
    // Moves the runs out but leaves m_full as it is, so full() still answers after the walk.
    std::vector<TextRun> take() { return std::move(m_out); }

  private:
    void resolveBlocks(const Look& look) {
        while (m_pendingNewlines > m_trailingNewlines && m_trailingNewlines < 2)
            add("\n", look);
        m_pendingNewlines = 0;
    }

    void word(std::string_view w, const Look& look) {
        // Nothing goes before the first word, so blocks and blanks that open the page leave no
        // trace.
        if (m_out.empty()) {
            m_pendingNewlines = 0;
            m_pendingSpace = false;
        } else if (m_pendingNewlines > 0) {
            resolveBlocks(look);
            m_pendingSpace = false;
        }
        if (!m_prefix.empty()) {
            if (!m_out.empty() && m_trailingNewlines == 0)
                add("\n", look);
            add(std::exchange(m_prefix, {}), look);
            m_pendingSpace = false;
        }
        // The space between two words goes with the first, so a link does not begin with one.
        if (m_pendingSpace && !m_out.empty() && m_trailingNewlines == 0)
            addToLast(" ");
        m_pendingSpace = false;
        add(w, look);
    }

    // Pieces are taken whole or not at all, so a cut never splits a UTF-8 character. The refusal
    // is final: with 8 of 10 bytes used, a 5-byte word is turned away, and so is a 1-byte word
    // after it, which keeps gaps out of the text.
    bool room(std::size_t bytes) {
        if (m_full || m_bytes + bytes > m_maxBytes) {
            m_full = true;
            return false;
        }
        m_bytes += bytes;
        return true;
    }

    void addToLast(std::string_view piece) {
        if (!room(piece.size()))
            return;
        m_out.back().text += piece;
        m_trailingNewlines = 0;
    }

    void add(std::string_view piece, const Look& look) {
        if (!room(piece.size()))
            return;
        std::size_t newlines = 0;
        // Counts the line ends that close the piece. A piece made of nothing else adds to the
        // earlier count ("\n" after "\n" gives 2); a word sets it back to 0.
        while (newlines < piece.size() && piece[piece.size() - 1 - newlines] == '\n')
            ++newlines;
        m_trailingNewlines =
            newlines == piece.size() ? m_trailingNewlines + int(newlines) : int(newlines);
        TextRun run;
        run.bold = look.bold > 0;
        run.italic = look.italic > 0;
        if (!look.links.empty())
            run.href = look.links.back();
        // Text with the same look extends the last run, so a page of plain paragraphs ends up as
        // one run and not one per word.
        if (!m_out.empty()) {
            TextRun& last = m_out.back();
            if (last.bold == run.bold && last.italic == run.italic && last.href == run.href &&
                last.color == run.color) {
                last.text += piece;
                return;
            }
        }
        run.text = std::string(piece);
        m_out.push_back(std::move(run));
    }

    std::vector<TextRun> m_out;
    std::size_t m_maxBytes;
    std::size_t m_bytes = 0;
    bool m_full = false;
    // Breaks that blocks have asked for but that are not written yet; m_trailingNewlines counts
    // those that already end the output.
    int m_pendingNewlines = 0;
    int m_trailingNewlines = 0;
    bool m_pendingSpace = false;
    std::string m_prefix;
};

// One open list. Each has its own counter, so an outer numbered list goes on where it was once a
// nested one closes.
struct ListState {
    bool numbered = false;
    int next = 1;
};

// Walks one tree and turns elements into calls on Writer. It serves a single run, because a walk
// stopped by the byte limit leaves its styles and lists open.
class Reducer {
  public:
    explicit Reducer(std::size_t maxTextBytes) : m_out(maxTextBytes) {}

    // Walks the tree without recursion: a page may nest elements as deep as it likes.
    std::vector<TextRun> run(const xmlNode* top) {
        const xmlNode* node = top;
        while (node && !m_out.full()) {
            const bool descend = enter(node);
            if (descend && node->children) {
                node = node->children;
                continue;
            }
            // A node without children is left here; one with children is left when the walk climbs
            // back out of it. Either way each entered node gets one leave, which keeps the depths
            // and stacks balanced.
            if (descend)
                leave(node);
            // Climbs from a last child to the nearest ancestor with a next sibling, leaving each
            // parent on the way. Reaching the top ends the walk.
            while (node && node != top && !node->next) {
                node = node->parent;
                if (node)
                    leave(node);
            }
            if (!node || node == top)
                break;
            node = node->next;
        }
        return m_out.take();
    }
    bool full() const { return m_out.full(); }

  private:
    // True when the walk goes into the node (and will leave it again).
    bool enter(const xmlNode* node) {
        if (node->type == XML_TEXT_NODE || node->type == XML_CDATA_SECTION_NODE) {
            if (node->content)
                m_out.text(reinterpret_cast<const char*>(node->content), m_look);
            return false;
        }
        if (node->type != XML_ELEMENT_NODE && node->type != XML_DOCUMENT_NODE &&
            node->type != XML_HTML_DOCUMENT_NODE)
            return false;  // comments, processing instructions, declarations
        // The document node must return before kindOf, which reads an element name.
        if (node->type != XML_ELEMENT_NODE)
            return true;
        switch (kindOf(node)) {
            case Kind::Drop:
                return false;
            case Kind::Break:
                m_out.lineBreak(m_look);
                return false;
            case Kind::Block:
                // Requests do not add up, since Writer keeps the largest: a p closing inside a div
                // that also closes, followed by another p, still gives one empty line.
                m_out.block(2);
                break;
            case Kind::Heading:
                m_out.block(2);
                ++m_look.bold;
                break;
            case Kind::List:
            case Kind::Numbered:
                // Tested before the push here and after the pop in leave, so both ends of a list
                // see only the lists around it: an outermost list gets an empty line, a nested one
                // just a new line.
                m_out.block(m_lists.empty() ? 2 : 1);
                m_lists.push_back({kindOf(node) == Kind::Numbered, 1});
                break;
            case Kind::Item:
                m_out.block(1);
                // Only the innermost list decides, so an item of a ul inside an ol gets a bullet.
                // An item outside any list gets one too.
                if (m_lists.empty() || !m_lists.back().numbered)
                    m_out.prefix("\u2022 ");
                else
                    m_out.prefix(std::to_string(m_lists.back().next++) + ". ");
                break;
            case Kind::Bold:
                ++m_look.bold;
                break;
            case Kind::Italic:
                ++m_look.italic;
                break;
            case Kind::Link:
                m_look.links.push_back(safeWebAddress(attributeText(node, "href")));
                break;
            case Kind::Cell:
                // Writes nothing itself, only marks a blank as due: cells "a" and "b" with no
                // space between their tags come out as "a b".
                m_out.text(" ", m_look);
                break;
            case Kind::Inline:
                break;
        }
        return true;
    }

    void leave(const xmlNode* node) {
        if (node->type != XML_ELEMENT_NODE)
            return;
        switch (kindOf(node)) {
            case Kind::Block:
                m_out.block(2);
                break;
            case Kind::Heading:
                m_out.block(2);
                --m_look.bold;
                break;
            case Kind::List:
            case Kind::Numbered:
                m_lists.pop_back();
                m_out.block(m_lists.empty() ? 2 : 1);
                break;
            case Kind::Item:
                m_out.block(1);
                break;
            case Kind::Bold:
                --m_look.bold;
                break;
            case Kind::Italic:
                --m_look.italic;
                break;
            case Kind::Link:
                m_look.links.pop_back();
                break;
            case Kind::Cell:
                m_out.text(" ", m_look);
                break;
            // Inline changed nothing on entry; Drop and Break are never entered.
            default:
                break;
        }
    }

    Writer m_out;
    Look m_look;
    std::vector<ListState> m_lists;
};

}  // namespace

std::optional<std::vector<TextRun>> htmlToRichText(std::string_view html, HtmlLimits limits) {
    // Checked before any copy is made or parsed. A page of exactly maxPageBytes still passes.
    if (html.size() > limits.maxPageBytes || html.size() > std::size_t(INT_MAX)) {
        trace("html: a page of " + std::to_string(html.size()) + " bytes is over the limit");
        return std::nullopt;
    }
    // Valid UTF-8 without NUL or other control bytes, so the parser reads the page as it is.
    const std::string clean = cleanText(html);
    // Repeated calls are harmless; libxml2 wants this done before parsers run in several threads.
    xmlInitParser();
    // No HTML_PARSE_HUGE: libxml2's own depth and size limits stay on.
    const int options = HTML_PARSE_NONET | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING |
                        HTML_PARSE_IGNORE_ENC | HTML_PARSE_NODEFDTD;
    // The encoding is fixed to UTF-8 and the page's own charset declaration ignored, because
    // cleanText has already settled the bytes whatever the page claims.
    std::unique_ptr<xmlDoc, DocFree> doc(htmlReadMemory(
        clean.data(), static_cast<int>(clean.size()), "page.html", "UTF-8", options));
    // An empty page, or one of control bytes only, is a valid page without text and gives an empty
    // list. Only a page with content that yields no tree gives nullopt.
    if (!doc) {
        if (!clean.empty())
            trace("html: the page could not be read");
        return clean.empty() ? std::optional<std::vector<TextRun>>(std::vector<TextRun>{})
                             : std::nullopt;
    }
    Reducer reducer(limits.maxTextBytes);
    // libxml2 lays out the leading fields of xmlDoc like those of xmlNode (type, children, parent,
    // next), so the walk can start at the document itself.
    std::vector<TextRun> runs = reducer.run(reinterpret_cast<const xmlNode*>(doc.get()));
    // Entities and tags can still stack marks on one letter.
    capCombiningMarks(runs);
    if (reducer.full())
        trace("html: the page's text was cut at " + std::to_string(limits.maxTextBytes) + " bytes");
    return runs;
}

}  // namespace rt
