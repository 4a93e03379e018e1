#pragma once
// Small helpers of the scene clips: a bar's size from a ratio, hover effects for a group of
// named buttons, emptying a list in place. Keeps the hover effects of the last setEff call.
#include <memory>
#include <string>
#include <vector>

#include "runtime/display/Container.h"
#include "webgame/gameHelp/ElasticBtnHelps.h"

namespace sudrovan {

class Tool {
  public:
    // dimension "width": width = int(value / total * full); any other text sets the height.
    static void on_scale_Change(rt::DisplayObject& object, double value, double total, int full,
                                const std::string& dimension = "width");
    // Hover effects on the named children of `clip`; the previous call's are forgotten as they
    // are (still working), not disposed.
    static void setEff(const std::shared_ptr<rt::Container>& clip,
                       const std::vector<std::string>& names);
    // Disposes the remembered hover effects and forgets them.
    static void removeEff();
    // Empties the list in place, from the front; none does nothing.
    template <class T>
    static void removeArr(std::vector<T>* list) {
        if (!list)
            return;
        while (!list->empty())
            list->erase(list->begin());
    }

    static std::vector<std::shared_ptr<ElasticBtnHelps>>& btnArr();
};

}  // namespace sudrovan
