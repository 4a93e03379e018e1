#include "webgame/gameHelp/FadeScreenHelp.h"

#include "runtime/display/Shape.h"
#include "runtime/display/Stage.h"
#include "runtime/tween/TweenHandle.h"

namespace sudrovan {

namespace {
std::weak_ptr<rt::Container>& layer() {
    static std::weak_ptr<rt::Container> stage;
    return stage;
}
// Each white-out fades on its own, a later one beside an earlier one.
rt::TweenSet& fades() {
    static rt::TweenSet tweens;
    return tweens;
}
}  // namespace

void FadeScreenHelp::setStage(const std::shared_ptr<rt::Container>& stage) {
    layer() = stage;
}
std::shared_ptr<rt::Container> FadeScreenHelp::stage() {
    return layer().lock();
}

void FadeScreenHelp::start() {
    auto target = layer().lock();
    rt::Stage* stage = target ? target->stage() : nullptr;
    if (!stage)
        return;
    auto cover = std::make_shared<rt::Shape>();
    cover->setName("whiteOut");
    auto& g = cover->graphics();
    g.lineStyle(1, 0x000000);
    g.beginFill(0xFFFFFF);
    g.moveTo(-5000, -5000);
    g.lineTo(5000, -5000);
    g.lineTo(5000, 5000);
    g.lineTo(-5000, 5000);
    g.lineTo(-5000, -5000);
    g.endFill();
    cover->setMouseEnabled(false);
    target->addChild(cover);
    cover->setAlpha(1);
    std::weak_ptr<rt::Shape> weak = cover;
    // Wholly white for the frame of the change: the new screen, all hidden, is drawn after that
    // frame's picture is out, ahead of the fade that shows it.
    const double held = 1.5 * (1000.0 / stage->frameRate()) / 1000;
    fades().add(
        stage->tweens().to(cover, 1.5, {{"alpha", 0}}, {.delay = held, .onComplete = [weak] {
                                                            if (auto c = weak.lock())
                                                                if (auto* parent = c->parent())
                                                                    parent->removeChild(*c);
                                                        }}));
}

}  // namespace sudrovan
