/*
 * Answers the device question with the operating system's display name. An override is returned at
 * once; otherwise the os-release file is parsed into a key/value map afresh on each call, and the
 * kernel's name is the last resort.
 */
#include "runtime/services/DeviceInfo.h"

#include <sys/utsname.h>

#include <fstream>
#include <map>

namespace rt {
namespace {

// os-release values may be bare or quoted shell-style, with backslash escapes inside quotes.
std::string unquote(std::string_view raw) {
    // Bare or unevenly quoted text comes back unchanged. In double quotes a backslash gives way to
    // the character after it, so "a\"b" becomes a"b; in single quotes backslashes stay.
    if (raw.size() < 2 || (raw.front() != '"' && raw.front() != '\'') ||
        raw.back() != raw.front()) {
        return std::string(raw);
    }
    const char quote = raw.front();
    raw = raw.substr(1, raw.size() - 2);
    std::string out;
    for (std::size_t i = 0; i < raw.size(); ++i) {
        if (quote == '"' && raw[i] == '\\' && i + 1 < raw.size())
            ++i;
        out.push_back(raw[i]);
    }
    return out;
}

std::map<std::string, std::string> readOsRelease(const std::filesystem::path& file) {
    std::map<std::string, std::string> fields;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        const auto eq = line.find('=');
        if (line.empty() || line.front() == '#' || eq == std::string::npos)
            continue;
        fields[line.substr(0, eq)] = unquote(std::string_view(line).substr(eq + 1));
    }
    return fields;
}

}  // namespace

std::string DeviceInfo::manufacturer() const {
    if (m_override)
        return *m_override;
    auto fields = readOsRelease(m_osRelease);
    // Only the default path has this second location, so a caller's own path never picks up the
    // host's file.
    if (fields.empty() && m_osRelease == "/etc/os-release")
        fields = readOsRelease("/usr/lib/os-release");
    for (const char* key : {"PRETTY_NAME", "NAME"}) {
        if (auto it = fields.find(key); it != fields.end() && !it->second.empty())
            return it->second;
    }
    utsname u{};
    if (::uname(&u) == 0)
        return u.sysname;
    return "Linux";
}

}  // namespace rt
