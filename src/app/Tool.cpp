#include "app/Tool.h"

#include <cmath>
#include <limits>

namespace sudrovan {

namespace {
// int() of the game's numbers: cut toward zero; what is no number at all counts as 0.
int cutToInt(double v) {
    if (!std::isfinite(v))
        return 0;
    const double t = std::trunc(v);
    if (t >= double(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (t <= double(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return static_cast<int>(t);
}
}  // namespace

std::vector<std::shared_ptr<ElasticBtnHelps>>& Tool::btnArr() {
    static std::vector<std::shared_ptr<ElasticBtnHelps>> list;
    return list;
}

void Tool::on_scale_Change(rt::DisplayObject& object, double value, double total, int full,
                           const std::string& dimension) {
    const int size = cutToInt(value / total * full);
    if (dimension == "width")
        object.setWidth(size);
    else
        object.setHeight(size);
}

void Tool::setEff(const std::shared_ptr<rt::Container>& clip,
                  const std::vector<std::string>& names) {
    // The earlier effects keep working through their buttons' listeners; only the list that
    // removeEff will dispose is replaced.
    auto& list = btnArr();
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
