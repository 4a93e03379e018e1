/*
 * Fills `${NAME}` into script lines and measures the result in advance. Both functions walk the
 * line the same way, from a `${` to the next `}`, and have to stay in step. Where substituteValues
 * stops with an error, filledSize counts the text as written, so a caller can check the size first
 * and get the error afterwards.
 */
#include "runtime/platform/headless/ScriptValues.h"

#include <cctype>

namespace rt::script {

bool isValueName(std::string_view name) {
    if (name.empty())
        return false;
    // The cast matters: std::isalpha is undefined for a negative char, which a byte above 127 can
    // be.
    auto letter = [](char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; };
    if (!letter(name.front()))
        return false;
    for (char c : name)
        if (!letter(c) && !std::isdigit(static_cast<unsigned char>(c)))
            return false;
    return true;
}

bool substituteValues(std::string_view line, const ScriptValues& values, std::string& out,
                      std::string& error) {
    out.clear();
    size_t at = 0;
    while (true) {
        const size_t open = line.find("${", at);
        // With no further `${`, open is npos and this appends the rest of the line.
        out.append(line.substr(at, open - at));
        if (open == std::string_view::npos)
            return true;
        const size_t close = line.find('}', open + 2);
        if (close == std::string_view::npos) {
            error = "'${' without a closing '}'";
            return false;
        }
        const std::string_view name = line.substr(open + 2, close - open - 2);
        if (!isValueName(name)) {
            error = "bad value name '${" + std::string(name) + "}'";
            return false;
        }
        const auto found = values.find(name);
        if (found == values.end()) {
            error = "'${" + std::string(name) + "}' is not set (give it with --set " +
                    std::string(name) + "=VALUE)";
            return false;
        }
        out += found->second;
        // Scanning resumes in `line`, not in the inserted text, so a `${` inside a value stays
        // literal.
        at = close + 1;
    }
}

size_t filledSize(std::string_view line, const ScriptValues& values) {
    size_t size = 0;
    size_t at = 0;
    while (true) {
        const size_t open = line.find("${", at);
        if (open == std::string_view::npos)
            return size + (line.size() - at);
        size += open - at;
        const size_t close = line.find('}', open + 2);
        if (close == std::string_view::npos)
            return size + (line.size() - open);
        const auto found = values.find(line.substr(open + 2, close - open - 2));
        // With N set to 500, `wait ${N}ms` counts 5 + 3 + 2 = 10.
        size += found == values.end() ? close + 1 - open : found->second.size();
        at = close + 1;
    }
}

}  // namespace rt::script
