/*
 * Turns the words of a condition into a checked `Condition`, or fills a `Problem` with the reason
 * and the usage to show. `readCondition` takes off leading `not`s, looks the name up in a table
 * and then among the game's words, and reads the operands by the form the entry gives. On failure
 * the output may be partly filled, so it is of use only after true.
 */
#include "runtime/platform/headless/ScriptConditionParser.h"

#include <algorithm>
#include <array>
#include <string>

namespace rt::script {
namespace {

// The form of what follows a condition's name: Number, Path and Word take exactly one argument,
// PathAndCount two, Text one or more.
enum class Operand { Number, Path, PathAndCount, Word, Text };

struct ConditionSyntax {
    std::string_view name;
    ConditionKind kind;
    Operand operand;
    std::string_view usage;
};

// The names listed by `conditionList` are written out there by hand, so a new row needs an entry
// there as well. `targets` is Text because its count of arguments varies; `readTargets` checks
// them more closely.
constexpr std::array kConditions{
    ConditionSyntax{"step", ConditionKind::Step, Operand::Number, "step N"},
    ConditionSyntax{"frame", ConditionKind::Frame, Operand::PathAndCount, "frame @P N"},
    ConditionSyntax{"visible", ConditionKind::Visible, Operand::Path, "visible @P"},
    ConditionSyntax{"hidden", ConditionKind::Hidden, Operand::Path, "hidden @P"},
    ConditionSyntax{"exists", ConditionKind::Exists, Operand::Path, "exists @P"},
    ConditionSyntax{"sound", ConditionKind::Sound, Operand::Word, "sound NAME"},
    ConditionSyntax{"volume", ConditionKind::Volume, Operand::Number, "volume V"},
    ConditionSyntax{"file", ConditionKind::File, Operand::Text, "file NAME"},
    ConditionSyntax{"trace", ConditionKind::Trace, Operand::Text, "trace TEXT"},
    ConditionSyntax{"pointer", ConditionKind::Pointer, Operand::Word, "pointer shown|hidden"},
    ConditionSyntax{"targets", ConditionKind::Targets, Operand::Text, "targets N [except NAME...]"},
};

// `targets N [except NAME...]`: the side every press target must have, and the names let off.
bool readTargets(const Args& operands, Condition& out, Problem& p) {
    // `readCondition` has already refused an empty operand list, so the first operand is there.
    if (!readNumber(operands[0], out.number, p))
        return false;
    if (operands.count() == 1)
        return true;
    // Refuses both `targets 40 close` (no `except`) and `targets 40 except` (no name after it).
    if (operands[1] != "except" || operands.count() == 2) {
        p.reason = "targets: after the size only 'except NAME...' may follow";
        return false;
    }
    out.text = std::string(operands.sub(2, operands.count()).text());
    return true;
}

// The game's words stand after the runtime's numbers.
std::string conditionList(const GameWords& game) {
    std::string list =
        "conditions: step N, frame @P N, visible @P, hidden @P, exists @P, sound NAME, volume V, ";
    for (const auto& word : game)
        list += word + " N, ";
    return list + "file NAME, trace TEXT, pointer shown|hidden, targets N, not COND";
}

}  // namespace

// Expects a fresh `out`: `negated` is toggled from its present value, and `text` is not cleared
// for conditions that do not use it.
bool readCondition(const Args& a, const GameWords& game, Condition& out, Problem& p) {
    size_t first = 0;
    while (first < a.count() && a[first] == "not") {
        // Each `not` flips the flag, so `not not visible @P` ends up the same as `visible @P`.
        out.negated = !out.negated;
        ++first;
    }
    if (first == a.count()) {
        p.reason = "missing condition";
        p.usage = conditionList(game);
        return false;
    }
    const std::string_view name = a[first];
    const ConditionSyntax* syntax = nullptr;
    for (const auto& s : kConditions) {
        if (s.name == name)
            syntax = &s;
    }
    // Kept in a named local because `gameSyntax` holds only a view of it; a temporary would be
    // gone before the usage is read.
    const std::string gameUsage = std::string(name) + " N";
    const ConditionSyntax gameSyntax{name, ConditionKind::GameNumber, Operand::Number, gameUsage};
    // The table goes first: a game word spelled like one of its names, say `step`, is read as the
    // built-in condition. A game word is kept in `text`, since its kind alone does not tell which
    // value to ask for.
    if (!syntax && std::find(game.begin(), game.end(), name) != game.end()) {
        syntax = &gameSyntax;
        out.text = std::string(name);
    }
    if (!syntax) {
        p.reason = "unknown condition " + quoted(name);
        p.usage = conditionList(game);
        return false;
    }
    // Set before the operands are checked, so that the failures below can show the usage of this
    // very condition.
    p.usage = syntax->usage;
    out.kind = syntax->kind;
    const Args operands = a.sub(first + 1, a.count());
    const size_t expected = syntax->operand == Operand::PathAndCount ? 2 : 1;
    const bool textual = syntax->operand == Operand::Text;
    // Text needs at least one argument and ignores `expected`; the other forms need the exact
    // number, which makes the indexing of `operands` below sound.
    if (textual ? operands.count() == 0 : operands.count() != expected) {
        p.reason = "wrong number of arguments to " + std::string(name);
        return false;
    }
    switch (syntax->operand) {
        case Operand::Number:
            return readNumber(operands[0], out.number, p);
        case Operand::Path:
            return readPath(operands[0], out.node, p);
        case Operand::PathAndCount: {
            long frame = 0;
            if (!readPath(operands[0], out.node, p) ||
                !readCount(operands[1], 0, kMaxFrames, frame, p))
                return false;
            // A frame shares the `number` field with the other numeric conditions; `frame @P 12`
            // stores 12.0.
            out.number = static_cast<double>(frame);
            return true;
        }
        case Operand::Word:
        case Operand::Text:
            // Must come before `text` is filled: for `targets 40 except close` only `close`
            // belongs there, not the size or `except`.
            if (out.kind == ConditionKind::Targets)
                return readTargets(operands, out, p);
            out.text = std::string(operands.text());
            // Other words are refused here because the evaluation takes whatever is not "shown" to
            // mean hidden.
            if (out.kind == ConditionKind::Pointer && out.text != "shown" && out.text != "hidden") {
                p.reason = "pointer: " + quoted(out.text) + " is neither shown nor hidden";
                return false;
            }
            return true;
    }
    return false;
}

}  // namespace rt::script
