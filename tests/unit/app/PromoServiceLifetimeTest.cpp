#include <gtest/gtest.h>

#include "fixtures/GrownUpAnswers.h"

#include <memory>

#include "app/PromoService.h"
#include "fixtures/QuietTrace.h"
#include "runtime/application/Application.h"
#include "runtime/core/Trace.h"
#include "runtime/display/Stage.h"
#include "runtime/events/EventTypes.h"

namespace sudrovan::testing {
namespace {

// The banner's tiles live in a container the service does not own (the leave overlay's); a tap
// on one after the service is gone must not reach back into it.
TEST(PromoServiceLifetime, BannerTileTappedAfterTheServiceIsGoneDoesNothing) {
    const rt::testing::QuietTrace quiet;
    rt::Application app(1280, 768, 24);
    auto holder = std::make_shared<rt::Container>();
    app.stage().addChild(holder);
    auto service = std::make_unique<PromoService>(
        app.stage(), std::vector<PromoGame>{{"Train", "https://example.org/train", 0x8FD3FF, ""}});
    rt::PromoBannerSpec spec;
    spec.area = {0, 0, 800, 270};
    spec.content = {0, 0, 724, 248};
    spec.thumbnailSize = 235;
    service->showBanner(spec, *holder);
    auto tile = holder->findDescendant("promo1");
    ASSERT_TRUE(tile);
    const int before = app.stage().numChildren();

    service.reset();
    rt::Event click(rt::events::CLICK);
    tile->dispatchEvent(click);

    EXPECT_EQ(app.stage().numChildren(), before);  // no grown-up check from a dead service
}

// A grown-up check still open when the service goes must not call into it once passed.
TEST(PromoServiceLifetime, OpenCheckIsCancelledWithTheService) {
    const rt::testing::QuietTrace quiet;
    rt::Application app(1280, 768, 24);
    auto holder = std::make_shared<rt::Container>();
    app.stage().addChild(holder);
    auto service = std::make_unique<PromoService>(
        app.stage(), std::vector<PromoGame>{{"Train", "https://example.org/train", 0x8FD3FF, ""}});
    rt::PromoBannerSpec spec;
    spec.area = {0, 0, 800, 270};
    spec.content = {0, 0, 724, 248};
    spec.thumbnailSize = 235;
    service->showBanner(spec, *holder);
    auto tile = holder->findDescendant("promo1");
    ASSERT_TRUE(tile);
    const int before = app.stage().numChildren();
    rt::Event click(rt::events::CLICK);
    tile->dispatchEvent(click);
    ASSERT_EQ(app.stage().numChildren(), before + 1);

    service.reset();
    EXPECT_EQ(app.stage().numChildren(), before);
}

// The list stays in the caller's container; its close button must not reach a dead service.
TEST(PromoServiceLifetime, ListCloseTappedAfterTheServiceIsGoneDoesNothing) {
    const rt::testing::QuietTrace quiet;
    rt::Application app(1280, 768, 24);
    auto over = std::make_shared<rt::Container>();
    app.stage().addChild(over);
    auto service = std::make_unique<PromoService>(
        app.stage(), std::vector<PromoGame>{{"Train", "https://example.org/train", 0x8FD3FF, ""}});
    service->showMoreGames(*over);
    answerGrownUpCheck(app);
    auto close = over->findDescendant("moreClose");
    ASSERT_TRUE(close);

    service.reset();
    rt::Event click(rt::events::CLICK);
    close->dispatchEvent(click);

    EXPECT_TRUE(over->findDescendant("moreGames"));
}

}  // namespace
}  // namespace sudrovan::testing
