/*
 * Keeps one process-wide pointer that Scope objects swap and restore, so nested scopes must end in
 * reverse order.
 */
#include "runtime/services/Extensions.h"

namespace rt {

namespace {
Extensions*& installed() {
    static Extensions* set = nullptr;
    return set;
}
}  // namespace

Extensions* Extensions::current() {
    return installed();
}

Extensions::Scope::Scope(Extensions& extensions) : m_previous(installed()) {
    installed() = &extensions;
}

Extensions::Scope::~Scope() {
    installed() = m_previous;
}

}  // namespace rt
