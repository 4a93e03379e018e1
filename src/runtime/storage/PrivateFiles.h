#pragma once
// Small text records in the application's private folder (<dataDir>/<folder>, the folder named by
// the application).
// A record is a 16-bit big-endian byte count followed by that many bytes of UTF-8 text. Owned by
// whoever keeps per-user documents (the privacy page copy, for one).
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace rt {

class PrivateFiles {
  public:
    static constexpr std::size_t kMaxRecordBytes = 0xFFFF;

    PrivateFiles(std::filesystem::path dataDir, std::string_view folder);

    const std::filesystem::path& directory() const { return m_dir; }

    // A plain file name: not empty, no '/', no "..", not hidden (dot names are temporary files).
    static bool isPlainName(std::string_view name);

    bool exists(std::string_view name) const;
    // The stored text, or nullopt (with a trace line) when missing, damaged or not UTF-8.
    std::optional<std::string> readRecord(std::string_view name) const;
    // Replaces the record atomically; false (with a trace line) for a bad name, text that is not
    // UTF-8 or longer than kMaxRecordBytes, or a disk that refuses.
    bool writeRecord(std::string_view name, std::string_view text);

  private:
    std::optional<std::filesystem::path> pathFor(std::string_view name) const;

    std::filesystem::path m_dir;
};

}  // namespace rt
