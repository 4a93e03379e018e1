#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "doubles/GameApplication.h"
#include "runtime/application/Application.h"
#include "runtime/display/Clip.h"
#include "runtime/display/Stage.h"

namespace rt {
namespace {

// Clips of two frames whose every frame script notes "<name><frame>" (and then does what `once`
// holds for it), so that a log shows which clips played, in which order, and which entries came
// from a frame-1 script of a new clip.
class ClipPlayback : public ::testing::Test {
  protected:
    sudrovan::GameApplication app;
    std::vector<std::string> log;
    // What a clip's script does, besides noting itself, on the clip's next frame entry.
    std::map<std::string, std::function<void()>> once;

    std::shared_ptr<Clip> clip(const std::string& name) {
        auto t = std::make_shared<Timeline>();
        t->totalFrames = 2;
        auto c = std::make_shared<Clip>(t);
        c->setName(name);
        Clip* raw = c.get();
        for (int i = 0; i < 2; ++i)
            c->addFrameScript(i, [this, raw] {
                log.push_back(raw->name() + std::to_string(raw->currentFrame()));
                if (auto it = once.find(raw->name()); it != once.end()) {
                    auto then = std::move(it->second);
                    once.erase(it);
                    then();
                }
            });
        return c;
    }
    // Adds a clip made by `clip` and runs its frame-1 script, leaving the log empty.
    std::shared_ptr<Clip> place(Container& parent, const std::string& name) {
        auto c = clip(name);
        parent.addChild(c);
        app.runPendingScripts();
        log.clear();
        return c;
    }
    std::vector<std::string> frame() {
        log.clear();
        app.runFrame(app.frameMilliseconds());
        return log;
    }
    using Strings = std::vector<std::string>;
};

// Parents play before their children, siblings bottom to top, whatever the tree looked like a
// frame before: each edit between frames shows in the next one.
TEST_F(ClipPlayback, PlayOrderFollowsTheTreeAsEditedBetweenFrames) {
    auto a = place(app.stage(), "a");
    auto b = place(*a, "b");
    auto c = place(app.stage(), "c");
    EXPECT_EQ(frame(), (Strings{"a2", "b2", "c2"}));

    app.stage().setChildIndex(*c, 0);
    EXPECT_EQ(frame(), (Strings{"c1", "a1", "b1"}));

    c->addChild(b);  // reparented
    EXPECT_EQ(frame(), (Strings{"c2", "b2", "a2"}));

    app.stage().removeChild(*c);  // b goes with it
    EXPECT_EQ(frame(), (Strings{"a1"}));

    // Built off the stage, then brought on as one piece.
    auto holder = std::make_shared<Container>();
    auto d = clip("d");
    holder->addChild(d);
    auto e = clip("e");
    d->addChild(e);
    app.stage().addChild(holder);
    // Their frame-1 scripts run as the frame starts (children first); then they play with the
    // rest.
    EXPECT_EQ(frame(), (Strings{"e1", "d1", "a2", "d2", "e2"}));

    d->removeChild(*e);
    holder->addChild(e);  // moved within the stage: d and e are now siblings
    auto f = place(app.stage(), "f");
    app.stage().setChildIndex(*f, 0);
    EXPECT_EQ(frame(), (Strings{"f2", "a1", "d1", "e1"}));
}

// A frame's playing list is taken when playing starts: a clip a frame script brings on plays from
// the next frame, one it takes away does not play again, and one it moves plays once.
TEST_F(ClipPlayback, FrameScriptsEditingTheTreeDuringPlay) {
    auto a = place(app.stage(), "a");
    auto b = place(app.stage(), "b");
    auto c = place(app.stage(), "c");
    std::shared_ptr<Clip> newcomer;
    once["a"] = [&] {
        newcomer = clip("n");
        b->addChild(newcomer);
        app.stage().removeChild(*c);
        app.stage().addChildAt(b, 0);  // b moves below a: already past it, yet played once
    };
    EXPECT_EQ(frame(), (Strings{"a2", "b2", "n1"}));
    EXPECT_EQ(frame(), (Strings{"b1", "n2", "a1"}));
}

// A clip taken off the stage by an earlier clip's script lives on until the frame's playing is
// over, as code in the same pass may still refer to it.
TEST_F(ClipPlayback, ClipRemovedDuringPlayLivesUntilThePassEnds) {
    auto a = place(app.stage(), "a");
    auto b = place(app.stage(), "b");
    std::weak_ptr<Clip> gone;
    {
        auto c = place(app.stage(), "c");
        gone = c;
    }
    bool aliveDuringPass = false;
    once["a"] = [&] { app.stage().removeChild(*gone.lock()); };
    once["b"] = [&] { aliveDuringPass = !gone.expired(); };
    EXPECT_EQ(frame(), (Strings{"a2", "b2"}));
    EXPECT_TRUE(aliveDuringPass);
    EXPECT_TRUE(gone.expired());
}

// Only playing clips advance; starting and stopping takes effect at once, within a pass too: a
// clip started by a script of one played before it in the pass plays in that same pass, one
// started by a later clip from the next frame.
TEST_F(ClipPlayback, StartsAndStopsShowInTheOrderTheyHappen) {
    auto a = place(app.stage(), "a");
    auto b = place(app.stage(), "b");
    auto c = place(app.stage(), "c");
    b->stop();
    EXPECT_EQ(frame(), (Strings{"a2", "c2"}));
    b->play();
    EXPECT_EQ(frame(), (Strings{"a1", "b2", "c1"}));

    c->stop();
    once["a"] = [&] { c->play(); };
    EXPECT_EQ(frame(), (Strings{"a2", "b1", "c2"}));

    a->stop();
    once["c"] = [&] { a->play(); };
    EXPECT_EQ(frame(), (Strings{"b2", "c1"}));
    EXPECT_EQ(frame(), (Strings{"a1", "b1", "c2"}));

    once["a"] = [&] { c->stop(); };
    EXPECT_EQ(frame(), (Strings{"a2", "b2"}));
    once["a"] = [&] {
        c->play();
        b->stop();
    };
    EXPECT_EQ(frame(), (Strings{"a1", "c1"}));

    // A goto plays or stops the clip as well as moving it.
    log.clear();
    c->gotoAndStop(2);
    b->gotoAndPlay(1);
    EXPECT_EQ(log, (Strings{"c2", "b1"}));
    EXPECT_EQ(frame(), (Strings{"a2", "b2"}));
}

}  // namespace
}  // namespace rt
