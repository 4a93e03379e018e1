#include "runtime/platform/headless/Script.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "runtime/platform/headless/ScriptParser.h"
#include "runtime/platform/headless/ScriptRunner.h"
#include "runtime/platform/headless/ScriptWords.h"

namespace rt {

namespace {

constexpr int kMaxIncludeDepth = 8;

// Where each line of the expanded text came from: the file's place in `files` (0, an empty name:
// the script itself) and its line there. Kept small: a long script has millions of lines.
struct Origin {
    uint32_t file = 0;
    int line = 0;
};
struct Origins {
    std::vector<std::string> files{""};
    std::vector<Origin> lines;
};

// Reads a script file the way the harness accepts one: a plain file of bounded size; a UTF-8
// byte-order mark at its start is skipped. Empty `error` on success.
std::string readScript(const std::filesystem::path& file, std::string& error) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        error = file.string() + ": cannot read the script (not a plain file)";
        return {};
    }
    std::ifstream stream(file, std::ios::binary);
    std::string text;
    // Read in pieces up to one byte past the bound: a buffer of the whole bound would be
    // zero-filled first, several milliseconds of a window's start for a script of a few lines.
    char piece[16 * 1024];
    while (stream && text.size() <= kMaxScriptBytes) {
        const size_t want = std::min(sizeof piece, kMaxScriptBytes + 1 - text.size());
        stream.read(piece, static_cast<std::streamsize>(want));
        text.append(piece, static_cast<size_t>(stream.gcount()));
    }
    if (!stream.is_open() || stream.bad()) {
        error = file.string() + ": cannot read the script";
        return {};
    }
    if (text.size() > kMaxScriptBytes) {
        error = file.string() + ": the script is longer than " + std::to_string(kMaxScriptBytes) +
                " bytes; is it the right file?";
        return {};
    }
    // Editors on some systems start UTF-8 files with a byte-order mark.
    if (text.starts_with("\xEF\xBB\xBF"))
        text.erase(0, 3);
    return text;
}

// No file name is longer on this system; a longer one is a value gone wrong.
constexpr size_t kMaxIncludeNameBytes = 4096;

// Puts the lines of every `include FILE` (a path relative to the including script, `${NAME}`
// filled) in place of that line, remembering where each line came from. `shown` names the file
// in reports (the script itself, as it was given, or an included file). The whole comes to at
// most kMaxExpandedScriptBytes: includes of includes multiply.
bool expandIncludes(const std::string& text, const std::filesystem::path& folder,
                    const std::string& file, const std::string& shown,
                    const script::ScriptValues& values, int depth, std::string& out,
                    Origins& origins, std::string& error) {
    size_t start = 0;
    int line = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        const std::string_view raw(text.data() + start, end - start);
        ++line;
        std::string_view trimmed = raw;
        while (!trimmed.empty() && (trimmed.front() == ' ' || trimmed.front() == '\t'))
            trimmed.remove_prefix(1);
        if (trimmed.starts_with("include ")) {
            const std::string where = shown + ":" + std::to_string(line) + ": include: ";
            const std::string_view written = script::trimLine(trimmed.substr(8));
            if (script::filledSize(written, values) > kMaxIncludeNameBytes) {
                error = where + "the file name is longer than " +
                        std::to_string(kMaxIncludeNameBytes) + " bytes";
                return false;
            }
            std::string name, fillError;
            if (!script::substituteValues(written, values, name, fillError)) {
                error = where + fillError;
                return false;
            }
            if (depth >= kMaxIncludeDepth) {
                error = where + "included more than " + std::to_string(kMaxIncludeDepth) +
                        " deep (does a file include itself?)";
                return false;
            }
            const std::filesystem::path path = folder / name;
            std::string readError;
            const std::string included = readScript(path, readError);
            if (!readError.empty()) {
                error = where + readError;
                return false;
            }
            if (!expandIncludes(included, path.parent_path(), path.string(), path.string(), values,
                                depth + 1, out, origins, error))
                return false;
        } else {
            if (out.size() + raw.size() + 1 > script::kMaxExpandedScriptBytes) {
                error = shown + ":" + std::to_string(line) + ": with its includes the script is " +
                        "longer than " + std::to_string(script::kMaxExpandedScriptBytes) +
                        " bytes; do includes include each other many times?";
                return false;
            }
            out.append(raw);
            out.push_back('\n');
            if (origins.files.back() != file)
                origins.files.push_back(file);
            origins.lines.push_back({uint32_t(origins.files.size() - 1), line});
        }
        if (end == text.size())
            break;
        start = end + 1;
    }
    return true;
}

}  // namespace

int runScriptFile(const std::filesystem::path& file, HarnessTarget& target, std::ostream& out,
                  const script::ScriptValues& values) {
    std::string error;
    const std::string text = readScript(file, error);
    if (!error.empty()) {
        out << error << '\n';
        return script::kExitScriptError;
    }
    std::string expanded;
    Origins origins;
    if (!expandIncludes(text, file.parent_path(), "", file.string(), values, 0, expanded, origins,
                        error)) {
        out << error << '\n';
        return script::kExitScriptError;
    }
    script::ParsedScript parsed = script::parseScript(expanded, values, target.gameNumberWords());
    auto place = [&](int& line, std::string& where) {
        if (line >= 1 && static_cast<size_t>(line) <= origins.lines.size()) {
            const Origin& o = origins.lines[static_cast<size_t>(line) - 1];
            where = origins.files[o.file];
            line = o.line;
        }
    };
    for (auto& e : parsed.errors)
        place(e.line, e.file);
    for (auto& c : parsed.commands)
        place(c.line, c.file);
    return runParsed(parsed, file.string(), target, out);
}

int runParsed(const script::ParsedScript& parsed, std::string_view name, HarnessTarget& target,
              std::ostream& out) {
    if (!parsed.errors.empty()) {
        for (const auto& e : parsed.errors)
            out << (e.file.empty() ? std::string(name) : e.file) << ':' << e.line << ": "
                << e.reason << '\n';
        return script::kExitScriptError;
    }
    return script::ScriptRunner(target, out, std::string(name)).run(parsed.commands);
}

int runScriptText(std::string_view text, std::string_view name, HarnessTarget& target,
                  std::ostream& out, const script::ScriptValues& values) {
    return runParsed(script::parseScript(text, values, target.gameNumberWords()), name, target,
                     out);
}

}  // namespace rt
