/*
 * Formats display paths for messages, explains failed lookups by testing ever longer prefixes of
 * the path, and finds the middle of a rectangle.
 */
#include "runtime/platform/headless/ScriptNodes.h"

namespace rt::script {

std::string displayPath(const NodePath& node) {
    return "@" + node.path;
}

std::string describeMissing(HarnessTarget& target, const NodePath& node) {
    const std::string head = "no node " + displayPath(node);
    if (node.path.empty())
        return head + ": there is no root clip yet";
    // Each segment is searched under the previous match, so the first failing prefix is the
    // segment to blame.
    size_t start = 0;
    // For "a.b.c" this tries "a", then "a.b", then "a.b.c", with `start` at the beginning of the
    // newest segment.
    while (true) {
        const size_t dot = node.path.find('.', start);
        const size_t end = dot == std::string::npos ? node.path.size() : dot;
        if (!target.findPath(std::string_view(node.path).substr(0, end)).exists) {
            const std::string segment = node.path.substr(start, end - start);
            if (start == 0)
                return head + ": '" + segment + "' not found on stage";
            // `start - 1` drops the dot before the segment, leaving the parent's path.
            return head + ": '" + segment + "' not found under @" + node.path.substr(0, start - 1);
        }
        // The full path resolved after all, so there is no segment to name.
        if (dot == std::string::npos)
            return head;
        start = dot + 1;
    }
}

Point centre(const Rect& r) {
    return {r.x + r.width / 2, r.y + r.height / 2};
}

}  // namespace rt::script
