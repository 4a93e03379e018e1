#include "runtime/platform/headless/ScriptParser.h"

#include <array>
#include <charconv>
#include <cmath>
#include <optional>

namespace rt::script {
namespace {

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

std::string_view trim(std::string_view s) {
    while (!s.empty() && isSpace(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && isSpace(s.back()))
        s.remove_suffix(1);
    return s;
}

// The words of one line as views into it, so a command can also take raw text spanning words.
class Words {
  public:
    explicit Words(std::string_view line) : line_(line) {
        size_t i = 0;
        while (i < line.size()) {
            while (i < line.size() && isSpace(line[i]))
                ++i;
            const size_t start = i;
            while (i < line.size() && !isSpace(line[i]))
                ++i;
            if (i > start)
                words_.push_back(line.substr(start, i - start));
        }
    }
    size_t size() const { return words_.size(); }
    std::string_view operator[](size_t i) const { return words_[i]; }
    // Words [from, to) as written, inner spacing kept.
    std::string_view span(size_t from, size_t to) const {
        if (from >= to)
            return {};
        const size_t begin = static_cast<size_t>(words_[from].data() - line_.data());
        const size_t end =
            static_cast<size_t>(words_[to - 1].data() - line_.data()) + words_[to - 1].size();
        return line_.substr(begin, end - begin);
    }

  private:
    std::string_view line_;
    std::vector<std::string_view> words_;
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
    std::string_view usage;
};

std::string quoted(std::string_view s) {
    return "'" + std::string(s) + "'";
}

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

bool number(std::string_view word, double& out, Problem& p) {
    const auto v = toNumber(word);
    if (!v) {
        p.reason = "bad number " + quoted(word);
        return false;
    }
    out = *v;
    return true;
}

bool count(std::string_view word, long minimum, long& out, Problem& p) {
    const auto v = toCount(word);
    if (!v) {
        p.reason = "bad count " + quoted(word) + " (a whole number is needed)";
        return false;
    }
    if (*v < minimum) {
        p.reason =
            "count " + quoted(word) + " is too small (at least " + std::to_string(minimum) + ")";
        return false;
    }
    out = *v;
    return true;
}

bool path(std::string_view word, NodePath& out, Problem& p) {
    if (word.empty() || word.front() != '@') {
        p.reason = "expected a path like @a.b, got " + quoted(word);
        return false;
    }
    const std::string_view body = word.substr(1);
    if (!body.empty()) {
        size_t start = 0;
        while (true) {
            const size_t dot = body.find('.', start);
            const size_t len = (dot == std::string_view::npos ? body.size() : dot) - start;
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

bool place(const Args& a, Place& out, Problem& p) {
    if (a.count() == 1) {
        NodePath np;
        if (!path(a[0], np, p))
            return false;
        out = std::move(np);
        return true;
    }
    Point pt;
    if (!number(a[0], pt.x, p) || !number(a[1], pt.y, p))
        return false;
    out = pt;
    return true;
}

bool fileName(const Args& a, std::string_view extension, std::string& out, Problem& p) {
    const std::string_view name = a.text();
    if (name.size() <= extension.size() ||
        name.substr(name.size() - extension.size()) != extension) {
        p.reason = "file name " + quoted(name) + " must end in " + std::string(extension);
        return false;
    }
    out = std::string(name);
    return true;
}

// --- conditions ---------------------------------------------------------------------------

enum class Operand { Number, Path, PathAndCount, Word, Text };

struct ConditionSyntax {
    std::string_view name;
    ConditionKind kind;
    Operand operand;
    std::string_view usage;
};

constexpr std::array kConditions{
    ConditionSyntax{"step", ConditionKind::Step, Operand::Number, "step N"},
    ConditionSyntax{"frame", ConditionKind::Frame, Operand::PathAndCount, "frame @P N"},
    ConditionSyntax{"visible", ConditionKind::Visible, Operand::Path, "visible @P"},
    ConditionSyntax{"hidden", ConditionKind::Hidden, Operand::Path, "hidden @P"},
    ConditionSyntax{"exists", ConditionKind::Exists, Operand::Path, "exists @P"},
    ConditionSyntax{"sound", ConditionKind::Sound, Operand::Word, "sound NAME"},
    ConditionSyntax{"volume", ConditionKind::Volume, Operand::Number, "volume V"},
    ConditionSyntax{"petNo", ConditionKind::PetNo, Operand::Number, "petNo N"},
    ConditionSyntax{"file", ConditionKind::File, Operand::Text, "file NAME"},
    ConditionSyntax{"trace", ConditionKind::Trace, Operand::Text, "trace TEXT"},
};

constexpr std::string_view kConditionList =
    "conditions: step N, frame @P N, visible @P, hidden @P, exists @P, sound NAME, volume V, "
    "petNo N, file NAME, trace TEXT, not COND";

bool condition(const Args& a, Condition& out, Problem& p) {
    size_t first = 0;
    while (first < a.count() && a[first] == "not") {
        out.negated = !out.negated;
        ++first;
    }
    if (first == a.count()) {
        p.reason = "missing condition";
        p.usage = kConditionList;
        return false;
    }
    const std::string_view name = a[first];
    const ConditionSyntax* syntax = nullptr;
    for (const auto& s : kConditions) {
        if (s.name == name)
            syntax = &s;
    }
    if (!syntax) {
        p.reason = "unknown condition " + quoted(name);
        p.usage = kConditionList;
        return false;
    }
    p.usage = syntax->usage;
    out.kind = syntax->kind;
    const Args operands = a.sub(first + 1, a.count());
    const size_t expected = syntax->operand == Operand::PathAndCount ? 2 : 1;
    const bool textual = syntax->operand == Operand::Text;
    if (textual ? operands.count() == 0 : operands.count() != expected) {
        p.reason = "wrong number of arguments to " + std::string(name);
        return false;
    }
    switch (syntax->operand) {
        case Operand::Number:
            return number(operands[0], out.number, p);
        case Operand::Path:
            return path(operands[0], out.node, p);
        case Operand::PathAndCount: {
            long frame = 0;
            if (!path(operands[0], out.node, p) || !count(operands[1], 0, frame, p))
                return false;
            out.number = static_cast<double>(frame);
            return true;
        }
        case Operand::Word:
        case Operand::Text:
            out.text = std::string(operands.text());
            return true;
    }
    return false;
}

// --- commands -----------------------------------------------------------------------------

using ParseFn = bool (*)(const Args&, Action&, Problem&);

bool parseWait(const Args& a, Action& out, Problem& p) {
    const std::string_view w = a[0];
    if (w.size() > 2 && w.substr(w.size() - 2) == "ms") {
        double ms = 0;
        if (!number(w.substr(0, w.size() - 2), ms, p))
            return false;
        if (ms < 0) {
            p.reason = "negative time " + quoted(w);
            return false;
        }
        out = WaitMs{ms};
        return true;
    }
    long frames = 0;
    if (!count(w, 0, frames, p))
        return false;
    out = Wait{frames};
    return true;
}

bool parseMove(const Args& a, Action& out, Problem& p) {
    Move m;
    if (!place(a, m.at, p))
        return false;
    out = std::move(m);
    return true;
}

bool parsePress(const Args& a, bool down, Action& out, Problem& p) {
    Press press{down, std::nullopt};
    if (a.count() > 0) {
        Place at;
        if (!place(a, at, p))
            return false;
        press.at = std::move(at);
    }
    out = std::move(press);
    return true;
}

bool parseDown(const Args& a, Action& out, Problem& p) {
    return parsePress(a, true, out, p);
}
bool parseUp(const Args& a, Action& out, Problem& p) {
    return parsePress(a, false, out, p);
}

bool parseClick(const Args& a, Action& out, Problem& p) {
    Click c;
    if (!place(a, c.at, p))
        return false;
    out = std::move(c);
    return true;
}

bool parseDrag(const Args& a, Action& out, Problem& p) {
    Drag d;
    if (!path(a[0], d.from, p) || !path(a[1], d.to, p))
        return false;
    if (a.count() == 3 && !count(a[2], 1, d.frames, p))
        return false;
    out = std::move(d);
    return true;
}

bool parseSweep(const Args& a, Action& out, Problem& p) {
    Sweep s;
    if (!path(a[0], s.area, p))
        return false;
    if (a.count() == 2 && !count(a[1], 1, s.passes, p))
        return false;
    out = std::move(s);
    return true;
}

bool parseKey(const Args& a, Action& out, Problem& p) {
    struct Name {
        std::string_view name;
        DeviceKey key;
    };
    constexpr std::array kKeys{Name{"back", DeviceKey::Back}, Name{"menu", DeviceKey::Menu},
                               Name{"search", DeviceKey::Search}, Name{"other", DeviceKey::Other}};
    for (const auto& k : kKeys) {
        if (k.name == a[0]) {
            out = KeyPress{k.key};
            return true;
        }
    }
    p.reason = "unknown key " + quoted(a[0]);
    return false;
}

bool parseDeactivate(const Args&, Action& out, Problem&) {
    out = Lifecycle{false};
    return true;
}

bool parseActivate(const Args&, Action& out, Problem&) {
    out = Lifecycle{true};
    return true;
}

bool parseShot(const Args& a, Action& out, Problem& p) {
    Shot s;
    if (!fileName(a, ".png", s.file, p))
        return false;
    out = std::move(s);
    return true;
}

bool parseDump(const Args& a, Action& out, Problem& p) {
    Dump d;
    if (!fileName(a, ".json", d.file, p))
        return false;
    out = std::move(d);
    return true;
}

// A trailing `max N` is always the frame limit, even after `trace TEXT`.
bool parseUntil(const Args& a, Action& out, Problem& p) {
    Until u;
    size_t end = a.count();
    if (a[end - 1] == "max") {
        p.reason = "max needs a frame count";
        return false;
    }
    if (end >= 3 && a[end - 2] == "max") {
        if (!count(a[end - 1], 0, u.maxFrames, p))
            return false;
        end -= 2;
    }
    if (!condition(a.sub(0, end), u.condition, p))
        return false;
    out = std::move(u);
    return true;
}

bool parseExpect(const Args& a, Action& out, Problem& p) {
    Expect e;
    if (!condition(a, e.condition, p))
        return false;
    out = std::move(e);
    return true;
}

constexpr size_t kAny = static_cast<size_t>(-1);

struct CommandSyntax {
    std::string_view name;
    std::string_view usage;
    size_t minArgs;
    size_t maxArgs;
    ParseFn parse;
};

constexpr std::array kCommands{
    CommandSyntax{"wait", "wait N | wait Nms", 1, 1, parseWait},
    CommandSyntax{"move", "move X Y | move @P", 1, 2, parseMove},
    CommandSyntax{"down", "down [X Y | @P]", 0, 2, parseDown},
    CommandSyntax{"up", "up [X Y | @P]", 0, 2, parseUp},
    CommandSyntax{"click", "click X Y | click @P", 1, 2, parseClick},
    CommandSyntax{"drag", "drag @A @B [N]", 2, 3, parseDrag},
    CommandSyntax{"sweep", "sweep @P [N]", 1, 2, parseSweep},
    CommandSyntax{"key", "key back | menu | search | other", 1, 1, parseKey},
    CommandSyntax{"deactivate", "deactivate", 0, 0, parseDeactivate},
    CommandSyntax{"activate", "activate", 0, 0, parseActivate},
    CommandSyntax{"shot", "shot FILE.png", 1, kAny, parseShot},
    CommandSyntax{"dump", "dump FILE.json", 1, kAny, parseDump},
    CommandSyntax{"until", "until COND [max N]", 1, kAny, parseUntil},
    CommandSyntax{"expect", "expect COND", 1, kAny, parseExpect},
};

// One line that is neither blank nor a comment: a command, or the reason it is not one.
std::optional<Action> parseLine(const Words& words, std::string& error) {
    const std::string_view name = words[0];
    for (const auto& syntax : kCommands) {
        if (syntax.name != name)
            continue;
        const Args args{words, 1, words.size()};
        Problem problem{{}, syntax.usage};
        Action action;
        if (args.count() < syntax.minArgs || args.count() > syntax.maxArgs) {
            problem.reason = "wrong number of arguments";
        } else if (syntax.parse(args, action, problem)) {
            return action;
        }
        error = std::string(name) + ": " + problem.reason +
                " (usage: " + std::string(problem.usage) + ")";
        return std::nullopt;
    }
    error = "unknown command " + quoted(name);
    return std::nullopt;
}

}  // namespace

ParsedScript parseScript(std::string_view text) {
    ParsedScript result;
    int lineNo = 0;
    while (!text.empty() || lineNo == 0) {
        ++lineNo;
        const size_t nl = text.find('\n');
        const std::string_view raw = text.substr(0, nl);
        text = nl == std::string_view::npos ? std::string_view{} : text.substr(nl + 1);
        const std::string_view line = trim(raw);
        if (line.empty() || line.front() == '#')
            continue;
        const Words words(line);
        std::string error;
        if (auto action = parseLine(words, error)) {
            result.commands.push_back({lineNo, std::string(line), std::move(*action)});
        } else {
            result.errors.push_back({lineNo, std::move(error)});
        }
    }
    return result;
}

}  // namespace rt::script
