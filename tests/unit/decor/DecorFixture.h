#pragma once
// The main stage clip with the game's real content on a stage of its own, turned to the dress-up
// screen for a chosen vehicle; presses go through the stage like a finger's.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "doubles/GameApplication.h"
#include "library/game/GameLibrary.h"
#include "runtime/application/Application.h"
#include "runtime/core/Trace.h"
#include "runtime/display/Clip.h"
#include "runtime/display/Stage.h"
#include "scenes/MainStageClip.h"
#include "webgame/API.h"
#include "webgame/DataVo.h"

namespace sudrovan::testing {

class DecorFixture : public ::testing::Test {
  protected:
    sudrovan::GameApplication app;
    rt::SymbolLibrary library;
    rt::ArtFiles art{std::filesystem::path(SUDROVAN_ASSET_DIR) / "art"};
    std::shared_ptr<MainStageClip> main;

    void SetUp() override {
        rt::setTraceEcho(false);
        API::reset();
        app.platform().library = &library;
        defineGameSymbols(library, art);
        main = library.createAs<MainStageClip>("MainStageClip");
        ASSERT_TRUE(main);
        app.stage().addChild(main);
    }
    void TearDown() override {
        API::reset();
        rt::setTraceEcho(true);
    }

    void enterDecoration(int petNo) {
        DataVo::petNo = petNo;
        main->gotoAndStop(15);
        app.runPendingScripts();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            app.runFrame(app.frameMilliseconds());
    }
    // The object at the end of a path of child names under the main clip, or null.
    std::shared_ptr<rt::DisplayObject> at(std::initializer_list<const char*> path) const {
        std::shared_ptr<rt::DisplayObject> o = main;
        for (const char* name : path) {
            auto c = std::dynamic_pointer_cast<rt::Container>(o);
            o = c ? c->getChildByName(name) : nullptr;
            if (!o)
                return nullptr;
        }
        return o;
    }
    std::shared_ptr<rt::Clip> clipAt(std::initializer_list<const char*> path) const {
        return std::dynamic_pointer_cast<rt::Clip>(at(path));
    }
    int layerFrame(int layer) const {
        const std::string name = "LV" + std::to_string(layer);
        auto l = clipAt({"Show", "mc", name.c_str()});
        return l ? l->currentFrame() : -1;
    }
    // A finger's press and release on the middle of the object.
    void tap(const std::shared_ptr<rt::DisplayObject>& o) {
        ASSERT_TRUE(o);
        const rt::Rect b = o->getBounds(nullptr);
        const double x = b.x + b.width / 2, y = b.y + b.height / 2;
        app.pointerMove(x, y);
        app.pointerDown(x, y);
        app.pointerUp(x, y);
    }
    void tapItem(int n) {
        const std::string name = "a" + std::to_string(n);
        tap(at({"List", "mc", name.c_str()}));
    }
    void category(int k) {
        const std::string name = "btn" + std::to_string(k);
        tap(at({name.c_str()}));
    }
};

}  // namespace sudrovan::testing
