#include "app/Tool.h"

#include "webgame/utils/MathUtils.h"

#include <cmath>
#include <limits>

namespace sudrovan {

std::vector<std::shared_ptr<ElasticBtnHelps>>& Tool::btnArr() {
    static std::vector<std::shared_ptr<ElasticBtnHelps>> list;
    return list;
}

namespace {
// Effects of earlier setEff calls: forgotten by removeEff, yet working on their buttons while
// those are there.
std::vector<std::shared_ptr<ElasticBtnHelps>>& forgotten() {
    static std::vector<std::shared_ptr<ElasticBtnHelps>> list;
    return list;
}
}  // namespace

void Tool::on_scale_Change(rt::DisplayObject& object, double value, double total, int full,
                           const std::string& dimension) {
    const int size = MathUtils::toInt(value / total * full);
    if (dimension == "width")
        object.setWidth(size);
    else
        object.setHeight(size);
}

void Tool::setEff(const std::shared_ptr<rt::Container>& clip,
                  const std::vector<std::string>& names) {
    // The earlier effects keep working; only the list that removeEff will dispose is replaced.
    auto& list = btnArr();
    auto& kept = forgotten();
    std::erase_if(kept, [](const auto& help) { return !help->attached(); });
    kept.insert(kept.end(), list.begin(), list.end());
    list.clear();
    if (!clip)
        return;
    for (const auto& name : names) {
        auto child = clip->getChildByName(name);
        if (!child)
            continue;
        if (auto container = std::dynamic_pointer_cast<rt::Container>(child))
            container->setMouseChildren(false);
        auto help = std::make_shared<ElasticBtnHelps>();
        help->setData(child);
        list.push_back(std::move(help));
    }
}

void Tool::removeEff() {
    auto& list = btnArr();
    for (const auto& help : list)
        help->dispose();
    list.clear();
}

}  // namespace sudrovan
