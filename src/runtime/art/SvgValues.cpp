/*
 * Reads the small text grammars of SVG attributes: numbers, lengths, opacities, colors, transform
 * lists and style declarations. The numeric parsers run on Scanner, a cursor whose number() moves
 * past a token only when it converts. Parsers of one value, and parseTransform, answer nullopt for
 * text they do not accept, whereas parseNumberList keeps the numbers before an error and
 * parseStyleDeclarations skips pieces without a colon or a name. Nothing is stored between calls.
 */
#include "runtime/art/SvgValues.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>

namespace rt::svg {
namespace {

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

std::string lower(std::string_view s) {
    std::string out(s);
    // The cast to unsigned char is required: std::tolower has undefined behavior for negative
    // values, which a plain char can hold for non-ASCII bytes.
    for (auto& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// `prefix` must already be lowercase, since only `s` is converted.
bool startsWithNoCase(std::string_view s, std::string_view prefix) {
    return s.size() >= prefix.size() && lower(s.substr(0, prefix.size())) == prefix;
}

// Names have to be lowercase, because parseColor lowercases its input and then compares exactly.
// The value is laid out as 0xRRGGBB.
struct NamedColor {
    std::string_view name;
    uint32_t rgb;
};

// The basic keywords and the ones art tools commonly write.
constexpr std::array<NamedColor, 40> kNamedColors{{
    {"black", 0x000000},     {"silver", 0xC0C0C0},    {"gray", 0x808080},
    {"grey", 0x808080},      {"white", 0xFFFFFF},     {"maroon", 0x800000},
    {"red", 0xFF0000},       {"purple", 0x800080},    {"fuchsia", 0xFF00FF},
    {"magenta", 0xFF00FF},   {"green", 0x008000},     {"lime", 0x00FF00},
    {"olive", 0x808000},     {"yellow", 0xFFFF00},    {"navy", 0x000080},
    {"blue", 0x0000FF},      {"teal", 0x008080},      {"aqua", 0x00FFFF},
    {"cyan", 0x00FFFF},      {"orange", 0xFFA500},    {"pink", 0xFFC0CB},
    {"brown", 0xA52A2A},     {"gold", 0xFFD700},      {"darkgray", 0xA9A9A9},
    {"darkgrey", 0xA9A9A9},  {"lightgray", 0xD3D3D3}, {"lightgrey", 0xD3D3D3},
    {"darkred", 0x8B0000},   {"darkgreen", 0x006400}, {"darkblue", 0x00008B},
    {"lightblue", 0xADD8E6}, {"skyblue", 0x87CEEB},   {"violet", 0xEE82EE},
    {"indigo", 0x4B0082},    {"tan", 0xD2B48C},       {"beige", 0xF5F5DC},
    {"salmon", 0xFA8072},    {"coral", 0xFF7F50},     {"tomato", 0xFF6347},
    {"orangered", 0xFF4500},
}};

int hexValue(char c) {
    if (isDigit(c))
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

}  // namespace

void Scanner::skipSpace() {
    while (m_pos < m_text.size() && isSpace(m_text[m_pos]))
        ++m_pos;
}

// Takes one comma at most, with space on either side. In "1,,2" the second comma is left in place
// and the next number() fails on it.
void Scanner::skipSeparator() {
    skipSpace();
    if (peek() == ',') {
        ++m_pos;
        skipSpace();
    }
}

// Skips space first, so trailing blanks count as the end; the cursor may move even when the answer
// is false.
bool Scanner::atEnd() {
    skipSpace();
    return m_pos >= m_text.size();
}

// Finds the extent of the token by hand, then converts exactly that stretch. Since a sign or a
// second point ends a number, "10-5" reads as 10 and -5, and "1.5.5" as 1.5 and .5. On failure the
// cursor stays at the start of the token, past any leading space.
std::optional<double> Scanner::number() {
    skipSpace();
    const size_t start = m_pos;
    size_t i = m_pos;
    if (i < m_text.size() && (m_text[i] == '+' || m_text[i] == '-'))
        ++i;
    const size_t intStart = i;
    while (i < m_text.size() && isDigit(m_text[i]))
        ++i;
    // A digit on either side of the point is enough: ".5" and "5." pass, while "." and "-" do not.
    bool digits = i > intStart;
    if (i < m_text.size() && m_text[i] == '.') {
        const size_t fracStart = ++i;
        while (i < m_text.size() && isDigit(m_text[i]))
            ++i;
        digits = digits || i > fracStart;
    }
    if (!digits)
        return std::nullopt;
    // An exponent only when digits follow: "1em" is a number and a unit.
    if (i < m_text.size() && (m_text[i] == 'e' || m_text[i] == 'E')) {
        // Looks ahead with a separate index, so that i stays before the 'e' when no digits follow
        // and the letter is left for the unit.
        size_t j = i + 1;
        if (j < m_text.size() && (m_text[j] == '+' || m_text[j] == '-'))
            ++j;
        if (j < m_text.size() && isDigit(m_text[j])) {
            while (j < m_text.size() && isDigit(m_text[j]))
                ++j;
            i = j;
        }
    }
    std::string_view token = m_text.substr(start, i - start);
    // std::from_chars accepts a leading minus but not a plus.
    if (!token.empty() && token[0] == '+')
        token.remove_prefix(1);
    double value = 0;
    const auto [end, ec] = std::from_chars(token.data(), token.data() + token.size(), value);
    // The whole token must convert to a finite value; "1e999" is out of range and gives nullopt.
    if (ec != std::errc() || end != token.data() + token.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    m_pos = i;
    return value;
}

// Reads a single character, not a number, because SVG lets arc flags run together: "0110" is flag
// 0, flag 1 and then the number 10.
std::optional<bool> Scanner::flag() {
    skipSpace();
    const char c = peek();
    if (c != '0' && c != '1')
        return std::nullopt;
    ++m_pos;
    return c == '1';
}

std::string_view trim(std::string_view s) {
    while (!s.empty() && isSpace(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && isSpace(s.back()))
        s.remove_suffix(1);
    return s;
}

// Unlike Scanner::number(), refuses anything but space after the number, so "4px" gives nullopt.
std::optional<double> parseNumber(std::string_view s) {
    Scanner sc(s);
    auto v = sc.number();
    if (!v || !sc.atEnd())
        return std::nullopt;
    return v;
}

std::vector<double> parseNumberList(std::string_view s) {
    std::vector<double> out;
    Scanner sc(s);
    while (!sc.atEnd()) {
        auto v = sc.number();
        if (!v)
            break;  // keep what parsed before the error
        out.push_back(*v);
        // Separators are optional between numbers: "1,2 3-4" gives 1, 2, 3 and -4.
        sc.skipSeparator();
    }
    return out;
}

// Returns pixels. A bare number is already in pixels, and units match in any case, with or without
// space before them.
std::optional<double> parseLength(std::string_view s, double percentBase) {
    Scanner sc(s);
    auto v = sc.number();
    if (!v)
        return std::nullopt;
    const std::string unit = lower(trim(sc.rest()));
    if (unit.empty() || unit == "px")
        return *v;
    if (unit == "%")
        return *v * percentBase / 100.0;
    // CSS sets 96 pixels and 72 points to the inch, so 12pt is 16 pixels. The units below use the
    // same inch, with 2.54 cm in it.
    if (unit == "pt")
        return *v * 96.0 / 72.0;
    if (unit == "pc")
        return *v * 16.0;
    if (unit == "in")
        return *v * 96.0;
    if (unit == "cm")
        return *v * 96.0 / 2.54;
    if (unit == "mm")
        return *v * 96.0 / 25.4;
    // em and ex use fixed sizes of 16 and 8 pixels, as no font size reaches this function.
    if (unit == "em")
        return *v * 16.0;
    if (unit == "ex")
        return *v * 8.0;
    return std::nullopt;
}

std::optional<double> parseOpacity(std::string_view s) {
    s = trim(s);
    Scanner sc(s);
    auto v = sc.number();
    if (!v)
        return std::nullopt;
    std::string_view rest = trim(sc.rest());
    // "50%" becomes 0.5. Any other trailing text is refused, while a number out of range is
    // clamped, so "1.5" gives 1.
    if (rest == "%") {
        *v /= 100.0;
    } else if (!rest.empty()) {
        return std::nullopt;
    }
    return std::clamp(*v, 0.0, 1.0);
}

std::optional<Color> parseColor(std::string_view s) {
    s = trim(s);
    if (s.empty())
        return std::nullopt;
    if (s[0] == '#') {
        std::string_view hex = s.substr(1);
        uint32_t rgb = 0;
        if (hex.size() == 3) {
            for (char c : hex) {
                const int v = hexValue(c);
                if (v < 0)
                    return std::nullopt;
                // Multiplying by 17 doubles the hex digit: f is 15 and 15 * 17 is 255, or ff. So
                // #f80 becomes 0xFF8800.
                rgb = (rgb << 8) | static_cast<uint32_t>(v * 17);
            }
            return Color{rgb, 1.0};
        }
        if (hex.size() == 6) {
            for (char c : hex) {
                const int v = hexValue(c);
                if (v < 0)
                    return std::nullopt;
                rgb = (rgb << 4) | static_cast<uint32_t>(v);
            }
            return Color{rgb, 1.0};
        }
        // Other digit counts are refused, including the four and eight digit forms that carry
        // alpha.
        return std::nullopt;
    }
    if (startsWithNoCase(s, "rgb(") || startsWithNoCase(s, "rgba(")) {
        const size_t open = s.find('('), close = s.rfind(')');
        if (close == std::string_view::npos || close < open)
            return std::nullopt;
        Scanner sc(s.substr(open + 1, close - open - 1));
        uint32_t rgb = 0;
        double alpha = 1.0;
        // Three channels are required and the fourth value, alpha, is optional under either
        // spelling, rgb or rgba. Commas and spaces both separate, but a '/' before alpha makes
        // number() fail.
        for (int i = 0; i < 4; ++i) {
            sc.skipSeparator();
            if (sc.atEnd() && i == 3)
                break;
            auto v = sc.number();
            if (!v)
                return std::nullopt;
            const bool percent = sc.peek() == '%';
            if (percent)
                sc.advance();
            if (i < 3) {
                // Clamped before rounding, so each channel fits its eight bits and cannot spill
                // into its neighbour. rgb(100%, 50%, 0) gives 255, 127.5 rounded to 128, and 0,
                // which is 0xFF8000.
                const double c = percent ? *v * 255.0 / 100.0 : *v;
                rgb = (rgb << 8) | static_cast<uint32_t>(std::lround(std::clamp(c, 0.0, 255.0)));
            } else {
                alpha = std::clamp(percent ? *v / 100.0 : *v, 0.0, 1.0);
            }
        }
        // Catches a fifth value or other leftovers inside the brackets.
        if (!sc.atEnd())
            return std::nullopt;
        return Color{rgb, alpha};
    }
    const std::string name = lower(s);
    for (const auto& named : kNamedColors) {
        if (named.name == name)
            return Color{named.rgb, 1.0};
    }
    return std::nullopt;
}

// One bad entry rejects the whole list, so a caller never gets a partly applied transform. Empty
// text gives the default Matrix.
std::optional<Matrix> parseTransform(std::string_view s) {
    Matrix result;
    Scanner sc(s);
    while (true) {
        sc.skipSeparator();
        if (sc.atEnd())
            break;
        std::string name;
        while (std::isalpha(static_cast<unsigned char>(sc.peek()))) {
            name.push_back(sc.peek());
            sc.advance();
        }
        sc.skipSpace();
        if (name.empty() || sc.peek() != '(')
            return std::nullopt;
        sc.advance();
        std::vector<double> args;
        while (true) {
            sc.skipSeparator();
            if (sc.peek() == ')') {
                sc.advance();
                break;
            }
            auto v = sc.number();
            // Also ends the loop when the ')' is missing, because number() fails at the end of the
            // text. A seventh argument is refused, since no transform takes more than six.
            if (!v || args.size() >= 6)
                return std::nullopt;
            args.push_back(*v);
        }
        const size_t n = args.size();
        Matrix m;
        if (name == "matrix" && n == 6) {
            m = {args[0], args[1], args[2], args[3], args[4], args[5]};
        } else if (name == "translate" && (n == 1 || n == 2)) {
            // A single argument leaves y at 0 here, but for scale it is used for both axes:
            // scale(2) is scaling by (2, 2).
            m = Matrix::translation(args[0], n == 2 ? args[1] : 0);
        } else if (name == "scale" && (n == 1 || n == 2)) {
            m = Matrix::scaling(args[0], n == 2 ? args[1] : args[0]);
        } else if (name == "rotate" && (n == 1 || n == 3)) {
            m = Matrix::rotationDegrees(args[0]);
            if (n == 3) {
                // Rotation about a point: the centre is moved to the origin, the turn is made, and
                // the centre is moved back. rotate(90 50 50) leaves (50, 50) where it was.
                m = Matrix::translation(args[1], args[2]) * m *
                    Matrix::translation(-args[1], -args[2]);
            }
        } else if (name == "skewX" && n == 1) {
            // The tangent needs radians, hence the conversion from degrees. skewX(45) has a
            // tangent of 1, so x grows by y.
            m = {1, 0, std::tan(args[0] * M_PI / 180.0), 1, 0, 0};
        } else if (name == "skewY" && n == 1) {
            m = {1, std::tan(args[0] * M_PI / 180.0), 0, 1, 0, 0};
        } else {
            return std::nullopt;
        }
        // Multiplied in written order, which matters because matrix products do not commute:
        // "translate(10) scale(2)" is the translation times the scaling.
        result = result * m;
    }
    return result;
}

// Splits "Fill:red; stroke: blue !important" into (fill, red) and (stroke, blue). Names are
// lowercased and values keep their case, which ids in url(#...) depend on. Repeated names all
// stay, in source order, so a caller applying them in turn lets the last one win.
std::vector<std::pair<std::string, std::string>> parseStyleDeclarations(std::string_view s) {
    std::vector<std::pair<std::string, std::string>> out;
    while (!s.empty()) {
        const size_t semi = s.find(';');
        std::string_view decl = s.substr(0, semi);
        // Without a ';' the rest of the text was the last declaration, and emptying s ends the
        // loop.
        s = semi == std::string_view::npos ? std::string_view{} : s.substr(semi + 1);
        const size_t colon = decl.find(':');
        if (colon == std::string_view::npos)
            continue;
        std::string_view name = trim(decl.substr(0, colon));
        std::string_view value = trim(decl.substr(colon + 1));
        // The priority marker is cut off and not reported, so such a declaration ranks like its
        // neighbours.
        if (const size_t bang = value.find("!important"); bang != std::string_view::npos) {
            value = trim(value.substr(0, bang));
        }
        if (!name.empty())
            out.emplace_back(lower(name), std::string(value));
    }
    return out;
}

}  // namespace rt::svg
