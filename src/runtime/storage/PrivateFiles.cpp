/*
 * Reads and writes length-prefixed text records in one folder. Each access by name first goes
 * through pathFor(), which keeps it to a direct entry of that folder. Reading and writing apply
 * the same size and UTF-8 rules, so a record accepted for writing has the form readRecord()
 * expects.
 */
#include "runtime/storage/PrivateFiles.h"

#include <glib.h>

#include <fstream>
#include <system_error>

#include "runtime/core/Trace.h"
#include "runtime/storage/AtomicFile.h"

namespace rt {
namespace {

constexpr std::size_t kHeaderBytes = 2;

bool isUtf8(std::string_view text) {
    // glib rejects embedded NULs when given a length, which suits text records.
    return g_utf8_validate(text.data(), static_cast<gssize>(text.size()), nullptr);
}

}  // namespace

PrivateFiles::PrivateFiles(std::filesystem::path dataDir, std::string_view folder)
    : m_dir(std::move(dataDir) / std::string(folder)) {}

// Refusing a leading dot also keeps record names apart from the dot-prefixed temporary files that
// writeFileAtomically() creates beside them.
bool PrivateFiles::isPlainName(std::string_view name) {
    return !name.empty() && name.size() <= 255 && name.front() != '.' &&
           name.find('/') == std::string_view::npos && name.find('\0') == std::string_view::npos &&
           name.find("..") == std::string_view::npos;
}

std::optional<std::filesystem::path> PrivateFiles::pathFor(std::string_view name) const {
    if (!isPlainName(name)) {
        trace("PrivateFiles: refused name \"" + std::string(name) + "\" (not a plain file name)");
        return std::nullopt;
    }
    return m_dir / std::string(name);
}

bool PrivateFiles::exists(std::string_view name) const {
    const auto path = pathFor(name);
    std::error_code ec;
    // The error_code overload turns a file system error into false instead of an exception.
    return path && std::filesystem::is_regular_file(*path, ec);
}

std::optional<std::string> PrivateFiles::readRecord(std::string_view name) const {
    const auto path = pathFor(name);
    if (!path)
        return std::nullopt;
    std::ifstream in(*path, std::ios::binary);
    if (!in)
        return std::nullopt;  // no record yet: the normal first-run case, nothing to report

    // Read one byte past the largest possible record so an overlong file is seen without
    // swallowing an arbitrarily large one.
    std::string bytes(kHeaderBytes + kMaxRecordBytes + 1, '\0');
    // The buffer holds 2 + 65535 + 1 = 65538 bytes. A shorter file ends the read early, and
    // gcount() gives the real length for the resize.
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<std::size_t>(in.gcount()));

    const auto reject = [&](const std::string& why) -> std::optional<std::string> {
        trace("PrivateFiles: ignoring " + path->string() + " (" + why + ")");
        return std::nullopt;
    };
    if (bytes.size() < kHeaderBytes)
        return reject("shorter than its length field");
    // High byte first: 0x01 0x2C gives 1 * 256 + 44 = 300. The unsigned casts matter because a
    // plain char of 0x80 or more may be negative and would spoil the sum.
    const std::size_t count =
        (static_cast<unsigned char>(bytes[0]) << 8) | static_cast<unsigned char>(bytes[1]);
    const std::size_t have = bytes.size() - kHeaderBytes;
    if (have < count) {
        return reject("truncated: " + std::to_string(have) + " of " + std::to_string(count) +
                      " bytes");
    }
    // The length must match exactly, so a file that is longer than its count is rejected rather
    // than cut.
    if (have > count)
        return reject("extra bytes after the " + std::to_string(count) + "-byte text");
    std::string text = bytes.substr(kHeaderBytes);
    if (!isUtf8(text))
        return reject("text is not UTF-8");
    return text;
}

bool PrivateFiles::writeRecord(std::string_view name, std::string_view text) {
    const auto path = pathFor(name);
    if (!path)
        return false;
    // A larger size would not fit the two-byte count, and its upper bits would be lost.
    if (text.size() > kMaxRecordBytes) {
        trace("PrivateFiles: refused to write " + path->string() + " (" +
              std::to_string(text.size()) + " bytes, the limit is " +
              std::to_string(kMaxRecordBytes) + ")");
        return false;
    }
    if (!isUtf8(text)) {
        trace("PrivateFiles: refused to write " + path->string() + " (text is not UTF-8)");
        return false;
    }
    std::error_code ec;
    // An existing folder is not an error here, so this can run before each write.
    std::filesystem::create_directories(m_dir, ec);
    if (ec) {
        trace("PrivateFiles: cannot create " + m_dir.string() + " (" + ec.message() + ")");
        return false;
    }
    std::string record;
    record.reserve(kHeaderBytes + text.size());
    // The mirror of readRecord(): 300 is stored as 0x01, then 0x2C.
    record.push_back(static_cast<char>((text.size() >> 8) & 0xFF));
    record.push_back(static_cast<char>(text.size() & 0xFF));
    record.append(text);
    using std::filesystem::perms;
    // Only the owner may read or write the file, which is narrower than the default mode of
    // writeFileAtomically().
    return writeFileAtomically(*path, record, perms::owner_read | perms::owner_write);
}

}  // namespace rt
