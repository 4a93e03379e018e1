#pragma once
// Parsers for SVG attribute values: numbers, lengths, colours, transform lists, style declarations.
// Used by the SVG loader only; every parser is total (bad text gives nullopt, never throws).
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "runtime/core/Geometry.h"
#include "runtime/display/Graphics.h"

namespace rt::svg {

// Walks a string of SVG numbers, separators and letters.
class Scanner {
  public:
    explicit Scanner(std::string_view text) : m_text(text) {}
    void skipSpace();
    void skipSeparator();  // spaces with at most one comma
    bool atEnd();
    std::optional<double> number();
    std::optional<bool> flag();  // arc flags: a single '0' or '1', separators optional
    char peek() const { return m_pos < m_text.size() ? m_text[m_pos] : '\0'; }
    void advance() { ++m_pos; }
    size_t position() const { return m_pos; }
    std::string_view rest() const { return m_text.substr(m_pos); }

  private:
    std::string_view m_text;
    size_t m_pos = 0;
};

std::string_view trim(std::string_view s);
std::optional<double> parseNumber(std::string_view s);
std::vector<double> parseNumberList(std::string_view s);
// A length in user units; a percentage is taken of `percentBase`.
std::optional<double> parseLength(std::string_view s, double percentBase);
// An opacity: number or percentage, clamped to 0..1.
std::optional<double> parseOpacity(std::string_view s);
// #rgb, #rrggbb, rgb()/rgba(), or a colour keyword; "none" and "currentColor" are not colours.
std::optional<Color> parseColor(std::string_view s);
// A transform list (matrix, translate, scale, rotate, skewX, skewY), composed left to right.
std::optional<Matrix> parseTransform(std::string_view s);
// "name: value; ..." pairs with the names lower-cased and values trimmed.
std::vector<std::pair<std::string, std::string>> parseStyleDeclarations(std::string_view s);

}  // namespace rt::svg
