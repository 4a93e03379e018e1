#include "runtime/platform/headless/Script.h"

#include <fstream>
#include <sstream>
#include <string>
#include <system_error>

#include "runtime/platform/headless/ScriptParser.h"
#include "runtime/platform/headless/ScriptRunner.h"

namespace rt {

int runScriptFile(const std::filesystem::path& file, HarnessTarget& target, std::ostream& out,
                  const script::ScriptValues& values) {
    // Only a plain file: a FIFO or a device could feed the harness for ever.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        out << file.string() << ": cannot read the script (not a plain file)\n";
        return script::kExitScriptError;
    }
    std::ifstream stream(file, std::ios::binary);
    std::string text;
    if (stream) {
        text.resize(kMaxScriptBytes + 1);
        stream.read(text.data(), static_cast<std::streamsize>(text.size()));
        text.resize(static_cast<size_t>(stream.gcount()));
    }
    if (!stream.is_open() || stream.bad()) {
        out << file.string() << ": cannot read the script\n";
        return script::kExitScriptError;
    }
    if (text.size() > kMaxScriptBytes) {
        out << file.string() << ": the script is longer than " << kMaxScriptBytes
            << " bytes; is it the right file?\n";
        return script::kExitScriptError;
    }
    // Editors on some systems start UTF-8 files with a byte-order mark.
    if (text.starts_with("\xEF\xBB\xBF"))
        text.erase(0, 3);
    return runScriptText(text, file.string(), target, out, values);
}

int runScriptText(std::string_view text, std::string_view name, HarnessTarget& target,
                  std::ostream& out, const script::ScriptValues& values) {
    const script::ParsedScript parsed = script::parseScript(text, values);
    if (!parsed.errors.empty()) {
        for (const auto& e : parsed.errors)
            out << name << ':' << e.line << ": " << e.reason << '\n';
        return script::kExitScriptError;
    }
    return script::ScriptRunner(target, out, std::string(name)).run(parsed.commands);
}

}  // namespace rt
