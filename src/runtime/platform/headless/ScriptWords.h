#pragma once
// Words of one script line and the checked readers for numbers, counts, paths and places.
// Shared by the command and condition parsers; views into the line, owning nothing.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/platform/headless/ScriptCommand.h"

namespace rt::script {

// Condition words the game adds to the language: `WORD N` holds when the game value WORD is N.
using GameWords = std::vector<std::string>;

std::string_view trimLine(std::string_view s);

// The words of one line as views into it, so a command can also take raw text spanning words.
class Words {
  public:
    explicit Words(std::string_view line);
    size_t size() const { return m_words.size(); }
    std::string_view operator[](size_t i) const { return m_words[i]; }
    // Words [from, to) as written, inner spacing kept.
    std::string_view span(size_t from, size_t to) const;

  private:
    std::string_view m_line;
    std::vector<std::string_view> m_words;
};

// A run of words [begin, end) of a line: the arguments of a command or of a condition.
struct Args {
    const Words& words;
    size_t begin = 0;
    size_t end = 0;

    size_t count() const { return end - begin; }
    std::string_view operator[](size_t i) const { return words[begin + i]; }
    std::string_view text() const { return words.span(begin, end); }
    Args sub(size_t from, size_t to) const { return {words, begin + from, begin + to}; }
};

// Why a line was rejected, and the usage shown with it (a condition may replace the command's).
struct Problem {
    std::string reason;
    std::string usage;
};

std::string quoted(std::string_view s);

// The largest counts a script may ask for. Beyond them a script is a mistake, not a test: a wait
// of a day of game time, or a gesture whose every point would be allocated before it starts.
inline constexpr long kMaxFrames = 2'073'600;  // 24 hours at 24 frames a second
inline constexpr long kMaxGestureSteps = 100'000;
inline constexpr long kMaxSweepPasses = 1'000;

// Each reader stores the value, or sets p.reason and returns false.
bool readNumber(std::string_view word, double& out, Problem& p);
// Whole, minimum <= value <= maximum.
bool readCount(std::string_view word, long minimum, long maximum, long& out, Problem& p);
bool readPath(std::string_view word, NodePath& out, Problem& p);  // "@a.b" or "@"
bool readPlace(const Args& a, Place& out, Problem& p);            // "X Y" or "@P"
bool readFileName(const Args& a, std::string_view extension, std::string& out, Problem& p);

}  // namespace rt::script
