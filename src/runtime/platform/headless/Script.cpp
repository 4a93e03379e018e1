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
    std::error_code ec;
    std::ifstream stream;
    if (!std::filesystem::is_directory(file, ec))
        stream.open(file, std::ios::binary);
    std::ostringstream text;
    if (stream)
        text << stream.rdbuf();
    if (!stream.is_open() || stream.bad()) {
        out << file.string() << ": cannot read the script\n";
        return script::kExitScriptError;
    }
    return runScriptText(text.str(), file.string(), target, out, values);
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
