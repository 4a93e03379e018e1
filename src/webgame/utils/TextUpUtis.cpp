/*
 * Keeps one process-wide weak reference to the layer, so container() gives null before
 * initContainer and again once the layer's owners have released it.
 */
#include "webgame/utils/TextUpUtis.h"

namespace sudrovan {

namespace {
std::weak_ptr<rt::Container>& layer() {
    static std::weak_ptr<rt::Container> m_container;
    return m_container;
}
}  // namespace

void TextUpUtis::initContainer(const std::shared_ptr<rt::Container>& container) {
    layer() = container;
}

std::shared_ptr<rt::Container> TextUpUtis::container() {
    return layer().lock();
}

void TextUpUtis::addText(int /*amount*/, std::optional<rt::Point> /*position*/) {}

}  // namespace sudrovan
