#pragma once
// Turns loaded art into display objects: each node with an id becomes a Container named after it
// (its local origin is the registration point), each drawing leaf a Shape sharing the loaded data.
#include <condition_variable>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "runtime/art/ArtNode.h"
#include "runtime/display/Container.h"

namespace rt {

// The node with its children as a fresh display subtree; the node's transform and opacity become
// the container's placement.
std::shared_ptr<Container> buildDisplay(const ArtNode& node);
// The node's children only, into an existing container (a clip of a symbol, say).
void buildChildrenInto(Container& into, const ArtNode& node);
// Sets x, y, scale and rotation of `o` from an affine matrix (skew is not representable).
void applyMatrix(DisplayObject& o, const Matrix& m);

// Loaded art files by name (relative to the art folder), each read once. A missing or broken file
// is logged once and answers nullptr. Used from one thread, besides its own reading ahead.
class ArtFiles {
  public:
    explicit ArtFiles(std::filesystem::path folder) : m_folder(std::move(folder)) {}
    ~ArtFiles();  // stops reading ahead after the file at hand
    ArtFiles(const ArtFiles&) = delete;
    ArtFiles& operator=(const ArtFiles&) = delete;

    const ArtDocument* get(const std::string& file);
    // A named part of a file, or nullptr with a log line.
    const ArtNode* part(const std::string& file, std::string_view id);
    const std::filesystem::path& folder() const { return m_folder; }

    // Reads every art file of the folder on a thread of its own, in name order, while the caller
    // goes on: `get` then finds a file read, waits for the one being read, or reads one not yet
    // reached itself. Reading is the same whichever thread does it.
    void readAhead();
    // Where no thread can read ahead (the browser), reads the next file not read yet, in name
    // order, a file a call: spare-time work, so that the frame that first shows a screen does not
    // read its art. False once every file is read, and wherever a thread reads them instead.
    bool readNext();

  private:
    struct Entry {
        bool reading = true;  // being read; the document is not there yet
        std::optional<ArtDocument> doc;
    };
    // Claims `file` for the calling thread unless it is read or being read.
    bool claim(const std::string& file);
    void store(const std::string& file, std::optional<ArtDocument> doc);

    std::filesystem::path m_folder;
    std::map<std::string, Entry> m_docs;  // entries never move: pointers into them stay good
    std::mutex m_mutex;
    std::condition_variable m_read;
    bool m_stop = false;
    std::thread m_reader;
    std::optional<std::vector<std::string>> m_unread;  // readNext's files still to read, last first
};

}  // namespace rt
