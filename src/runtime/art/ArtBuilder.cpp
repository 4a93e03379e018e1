/*
 * Builds display objects from loaded art trees and keeps the parsed files they come from. Building
 * recurses: each child becomes a placed container unless it is bare drawing, which goes straight
 * into its parent as a shape. Files are parsed on demand, on a reader thread or one per spare-time
 * call, and all three ways first claim the name and then store the outcome under one mutex. A
 * claim must be followed by a store, since anyone asking for that file waits until then.
 */
#include "runtime/art/ArtBuilder.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "runtime/art/SvgLoader.h"
#include "runtime/art/SvgXml.h"
#include "runtime/core/Threads.h"
#include "runtime/core/Trace.h"
#include "runtime/display/Shape.h"

namespace rt {

void applyMatrix(DisplayObject& o, const Matrix& m) {
    // The determinant's sign goes into the vertical scale, so a mirror survives: a=-1, d=1 gives
    // scale x 1, rotation 180 and scale y -1.
    const double sx = std::hypot(m.a, m.b);
    const double rotation = std::atan2(m.b, m.a) * 180.0 / M_PI;
    const double sy = sx == 0 ? 0 : m.determinant() / sx;
    o.setPosition(m.tx, m.ty);
    o.setScaleX(sx);
    o.setScaleY(sy);
    o.setRotation(rotation);
}

void buildChildrenInto(Container& into, const ArtNode& node) {
    if (node.graphics)
        into.addChild(std::make_shared<Shape>(node.graphics));
    for (const auto& child : node.children) {
        // A container is left out only where it would change nothing: no name to find, no
        // children, no placement and no fading.
        const bool plainDrawing = child.id.empty() && child.children.empty() &&
                                  child.transform == Matrix{} && child.opacity == 1;
        if (plainDrawing) {
            if (child.graphics)
                into.addChild(std::make_shared<Shape>(child.graphics));
            continue;
        }
        into.addChild(buildDisplay(child));
    }
}

std::shared_ptr<Container> buildDisplay(const ArtNode& node) {
    auto c = std::make_shared<Container>();
    c->setName(node.id);
    applyMatrix(*c, node.transform);
    c->setAlpha(node.opacity);
    buildChildrenInto(*c, node);
    return c;
}

ArtFiles::~ArtFiles() {
    {
        // The lock ends before the join, because the reader needs this mutex to finish its file
        // and see the flag.
        std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    if (m_reader.joinable())
        m_reader.join();
}

bool ArtFiles::claim(const std::string& file) {
    std::unique_lock lock(m_mutex);
    // Only the caller that inserts the entry gets true; the new entry starts out as being read.
    return m_docs.try_emplace(file).second;
}

void ArtFiles::store(const std::string& file, std::optional<ArtDocument> doc) {
    {
        std::lock_guard lock(m_mutex);
        Entry& e = m_docs[file];
        e.doc = std::move(doc);
        e.reading = false;
    }
    m_read.notify_all();
}

const ArtDocument* ArtFiles::get(const std::string& file) {
    if (claim(file)) {
        auto doc = loadSvgFile(m_folder / file);
        if (!doc)
            trace("art: cannot use " + (m_folder / file).string());
        store(file, std::move(doc));
    }
    std::unique_lock lock(m_mutex);
    Entry& e = m_docs[file];
    // Returns at once if this call stored the file itself; otherwise it sleeps until the reader
    // thread has. A failed file keeps its empty document, so it is not tried again.
    m_read.wait(lock, [&e] { return !e.reading; });
    return e.doc ? &*e.doc : nullptr;
}

namespace {
// Every art file of `folder`, relative to it, in name order.
std::vector<std::string> artFilesIn(const std::filesystem::path& folder) {
    std::vector<std::string> files;
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(folder, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (it->path().extension() == ".svg" && it->is_regular_file(ec))
            files.push_back(it->path().lexically_relative(folder).generic_string());
    }
    std::sort(files.begin(), files.end());
    return files;
}
}  // namespace

bool ArtFiles::readNext() {
    if (kThreadsAvailable)
        return false;
    if (!m_unread) {
        m_unread = artFilesIn(m_folder);
        // Reversed so that taking from the back yields name order.
        std::reverse(m_unread->begin(), m_unread->end());
    }
    while (!m_unread->empty()) {
        const std::string file = std::move(m_unread->back());
        m_unread->pop_back();
        // Names already read through `get` are passed over without using up this call.
        if (claim(file)) {
            auto doc = loadSvgFile(m_folder / file);
            if (!doc)
                trace("art: cannot use " + (m_folder / file).string());
            store(file, std::move(doc));
            break;
        }
    }
    return !m_unread->empty();
}

void ArtFiles::readAhead() {
    // Without threads every file is read when first asked for, or in spare time (readNext).
    if (!kThreadsAvailable || m_reader.joinable())
        return;
    std::vector<std::string> files = artFilesIn(m_folder);
    // The parser's own start-up is done once here, before two threads may parse at once.
    svg::initXml();
    m_reader = std::thread([this, files = std::move(files)] {
        for (const std::string& file : files) {
            {
                // Released before `claim`, which locks the same non-recursive mutex.
                std::lock_guard lock(m_mutex);
                if (m_stop)
                    return;
            }
            if (!claim(file))
                continue;
            auto doc = loadSvgFile(m_folder / file);
            if (!doc)
                trace("art: cannot use " + (m_folder / file).string());
            store(file, std::move(doc));
        }
    });
}

const ArtNode* ArtFiles::part(const std::string& file, std::string_view id) {
    const ArtDocument* doc = get(file);
    if (!doc)
        return nullptr;
    const ArtNode* n = findArtNode(doc->root, id);
    if (!n)
        trace("art: " + file + " has no part \"" + std::string(id) + "\"");
    return n;
}

}  // namespace rt
