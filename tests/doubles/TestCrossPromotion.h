#pragma once
// A test double of the cross-promotion client: records starts, lists and banners, sends its
// events on request. Owned by the test.
#include <string>
#include <vector>

#include "runtime/services/CrossPromotion.h"

namespace rt {

class TestCrossPromotion final : public CrossPromotion {
  public:
    std::vector<std::string> starts;
    std::vector<Container*> listsShownOver;
    std::vector<PromoBannerSpec> banners;
    std::vector<Container*> bannersIn;
    int hides = 0;
    bool open = false;

    void send(const char* type) { dispatchEvent(type); }

    void start(const std::string& key) override { starts.push_back(key); }
    void showMoreGames(Container& over) override {
        listsShownOver.push_back(&over);
        open = true;
    }
    void showBanner(const PromoBannerSpec& spec, Container& into) override {
        banners.push_back(spec);
        bannersIn.push_back(&into);
    }
    void hide() override {
        ++hides;
        open = false;
    }
    bool moreGamesOpen() const override { return open; }
};

}  // namespace rt
