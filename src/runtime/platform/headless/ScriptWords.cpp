/*
 * Splits a script line into words and reads numbers, counts, paths, places and file names from
 * them. A reader that meets a word it cannot use returns false and leaves the reason in the
 * Problem. The words are views into the line, so the line's text must outlive them.
 */
#include "runtime/platform/headless/ScriptWords.h"

#include <charconv>
#include <cmath>

namespace rt::script {
namespace {

// '\n' is left out: parseScript has already split on it, and one that comes in with a value stays
// part of its word. '\r' counts, so CRLF line ends are trimmed away.
bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

// The whole word has to be used up, so `12px` fails. The finite test is needed because from_chars
// accepts `inf` and `nan`. `1e3` reads as 1000, but a leading `+` is refused.
std::optional<double> toNumber(std::string_view s) {
    double v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v))
        return std::nullopt;
    return v;
}

std::optional<long> toCount(std::string_view s) {
    long v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size() || v < 0)
        return std::nullopt;
    return v;
}

}  // namespace

std::string_view trimLine(std::string_view s) {
    while (!s.empty() && isSpace(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && isSpace(s.back()))
        s.remove_suffix(1);
    return s;
}

Words::Words(std::string_view line) : m_line(line) {
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && isSpace(line[i]))
            ++i;
        const size_t start = i;
        while (i < line.size() && !isSpace(line[i]))
            ++i;
        if (i > start)
            m_words.push_back(line.substr(start, i - start));
    }
}

// Gives the words from `from` up to but not including `to`, with the spacing between them as
// written. In `dump my  file.json`, span(1, 3) runs from offset 5 to 18 and gives `my  file.json`.
// `to` must not exceed the word count.
std::string_view Words::span(size_t from, size_t to) const {
    if (from >= to)
        return {};
    const size_t begin = static_cast<size_t>(m_words[from].data() - m_line.data());
    const size_t end =
        static_cast<size_t>(m_words[to - 1].data() - m_line.data()) + m_words[to - 1].size();
    return m_line.substr(begin, end - begin);
}

std::string quoted(std::string_view s) {
    // Built with append: GCC 12 at -O3 warns falsely (-Wrestrict) on "'" + std::string(s).
    std::string out;
    out.reserve(s.size() + 2);
    out.push_back('\'');
    out.append(s);
    out.push_back('\'');
    return out;
}

bool readNumber(std::string_view word, double& out, Problem& p) {
    const auto v = toNumber(word);
    if (!v) {
        p.reason = "bad number " + quoted(word);
        return false;
    }
    out = *v;
    return true;
}

bool readCount(std::string_view word, long minimum, long maximum, long& out, Problem& p) {
    const auto v = toCount(word);
    // toCount also fails on a number too big for a long; a word of digits only must be that case,
    // so it is reported as too large and not as malformed.
    if (!v && !word.empty() && word.find_first_not_of("0123456789") == std::string_view::npos) {
        p.reason =
            "count " + quoted(word) + " is too large (at most " + std::to_string(maximum) + ")";
        return false;
    }
    if (!v) {
        p.reason = "bad count " + quoted(word) + " (a whole number is needed)";
        return false;
    }
    if (*v < minimum) {
        p.reason =
            "count " + quoted(word) + " is too small (at least " + std::to_string(minimum) + ")";
        return false;
    }
    if (*v > maximum) {
        p.reason =
            "count " + quoted(word) + " is too large (at most " + std::to_string(maximum) + ")";
        return false;
    }
    out = *v;
    return true;
}

bool readPath(std::string_view word, NodePath& out, Problem& p) {
    if (word.empty() || word.front() != '@') {
        p.reason = "expected a path like @a.b, got " + quoted(word);
        return false;
    }
    const std::string_view body = word.substr(1);
    // `@` alone is the root and gives an empty path.
    if (!body.empty()) {
        size_t start = 0;
        while (true) {
            const size_t dot = body.find('.', start);
            const size_t len = (dot == std::string_view::npos ? body.size() : dot) - start;
            // A dot at either end, or two in a row, gives a length of 0: in `@a.` the second
            // segment starts at 2, the end of `a.`.
            if (len == 0) {
                p.reason = "empty segment in path " + quoted(word);
                return false;
            }
            if (dot == std::string_view::npos)
                break;
            start = dot + 1;
        }
    }
    out.path = std::string(body);
    return true;
}

// "@P(DX,DY)": the offset from P's centre, split off the path.
bool readOffset(std::string_view& word, Point& offset, Problem& p) {
    const size_t open = word.find('(');
    if (open == std::string_view::npos)
        return true;
    const std::string_view inside = word.substr(open + 1);
    const size_t comma = inside.find(',');
    if (inside.empty() || inside.back() != ')' || comma == std::string_view::npos) {
        p.reason = "bad offset " + quoted(word.substr(open)) + " (write @P(DX,DY))";
        return false;
    }
    // For `(5,-3)`, inside is `5,-3)` with the comma at 1, so y takes 5 - 1 - 2 = 2 characters,
    // `-3`.
    if (!readNumber(inside.substr(0, comma), offset.x, p) ||
        !readNumber(inside.substr(comma + 1, inside.size() - comma - 2), offset.y, p))
        return false;
    word = word.substr(0, open);
    return true;
}

bool readPlace(const Args& a, Place& out, Problem& p) {
    // One word is a path and anything else is read as X and Y, so the caller must pass one or two
    // words.
    if (a.count() == 1) {
        NodePath np;
        std::string_view word = a[0];
        Point offset;
        // The offset comes off first, as readPath would take the dot in `(1.5,2)` for a segment
        // break.
        if (!readOffset(word, offset, p) || !readPath(word, np, p))
            return false;
        np.offset = offset;
        out = std::move(np);
        return true;
    }
    Point pt;
    if (!readNumber(a[0], pt.x, p) || !readNumber(a[1], pt.y, p))
        return false;
    out = pt;
    return true;
}

bool readFileName(const Args& a, std::string_view extension, std::string& out, Problem& p) {
    const std::string_view name = a.text();
    // A bare `.png` is refused too, since the name has to be longer than its extension. Case
    // counts.
    if (name.size() <= extension.size() ||
        name.substr(name.size() - extension.size()) != extension) {
        p.reason = "file name " + quoted(name) + " must end in " + std::string(extension);
        return false;
    }
    // The file system ends a name at a NUL: "a\0b.json" would write "a".
    if (name.find('\0') != std::string_view::npos) {
        p.reason = "file name holds a NUL byte";
        return false;
    }
    out = std::string(name);
    return true;
}
}  // namespace rt::script
