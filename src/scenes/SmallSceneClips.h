#pragma once
// Small clips whose only code is a frame script or two, giving their art the behaviour the
// scenes around them expect. Owned by the display tree like any placed child.
#include <memory>

#include "runtime/display/Clip.h"

namespace sudrovan {

// A scratch of the scratch repair: frame 1 untreated (waits there, its parts no pointer
// targets), frame 2 treated with its rub zone "hit", frame 3 repaired.
class ScratchMarkClip : public rt::Clip {
  public:
    static constexpr int UNTREATED = 1, TREATED = 2, REPAIRED = 3;
    explicit ScratchMarkClip(std::shared_ptr<const rt::Timeline> timeline);
    std::string typeName() const override { return "ScratchMarkClip"; }
};

// The old tyre of a wheel change: rests on frame 1; played from frame 2 it comes off, with
// "Caluo" from frame 2 to 19, and stops on frame 20.
class TyreOffClip : public rt::Clip {
  public:
    static constexpr int FRAMES = 20, SOUND_START = 2, SOUND_END = 19;
    explicit TyreOffClip(std::shared_ptr<const rt::Timeline> timeline);
    std::string typeName() const override { return "TyreOffClip"; }
};

// An area nobody sees that still takes presses and answers shape tests (opacity 0 on frame 1).
class HiddenZoneClip : public rt::Clip {
  public:
    explicit HiddenZoneClip(std::shared_ptr<const rt::Timeline> timeline);
    std::string typeName() const override { return "HiddenZoneClip"; }
};

// Art lying over interactive parts that must not catch their presses.
class PassiveClip : public rt::Clip {
  public:
    explicit PassiveClip(std::shared_ptr<const rt::Timeline> timeline);
    std::string typeName() const override { return "PassiveClip"; }
};

// Waits on frame 1 until its parent plays or steps it; ends on its last frame (25).
class PlayOnceClip : public rt::Clip {
  public:
    static constexpr int FRAMES = 25;
    explicit PlayOnceClip(std::shared_ptr<const rt::Timeline> timeline);
    std::string typeName() const override { return "PlayOnceClip"; }
};

// Decoration ("b1".."b5") whose timeline loops by itself.
class LoopingDecorClip : public rt::Clip {
  public:
    explicit LoopingDecorClip(std::shared_ptr<const rt::Timeline> timeline)
        : Clip(std::move(timeline)) {}
    std::string typeName() const override { return "LoopingDecorClip"; }
};

}  // namespace sudrovan
