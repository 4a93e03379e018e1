#pragma once
// Turns loaded art into display objects: each node with an id becomes a Container named after it
// (its local origin is the registration point), each drawing leaf a Shape sharing the loaded data.
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>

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
// is logged once and answers nullptr.
class ArtFiles {
  public:
    explicit ArtFiles(std::filesystem::path folder) : m_folder(std::move(folder)) {}
    const ArtDocument* get(const std::string& file);
    // A named part of a file, or nullptr with a log line.
    const ArtNode* part(const std::string& file, std::string_view id);
    const std::filesystem::path& folder() const { return m_folder; }

  private:
    std::filesystem::path m_folder;
    std::map<std::string, std::optional<ArtDocument>> m_docs;
};

}  // namespace rt
