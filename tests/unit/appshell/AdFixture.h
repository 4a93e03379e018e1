/*
 * Gives a test a running application whose services are all doubles. A test derives from the
 * fixture, sets fields on a double, moves the clock with frames() or until() or sends the stage an
 * activation event, and then reads what the doubles or the events list recorded. AdController
 * keeps state beyond a single object, so it is reset before and after each test.
 */
#pragma once
// Shared fixture of the app-shell tests: an application on the virtual clock with the test
// doubles of every extension installed, and a recorder of the ad controller's events.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/AdController.h"
#include "runtime/application/Application.h"
#include "runtime/core/Trace.h"
#include "runtime/display/Stage.h"
#include "runtime/events/EventTypes.h"
#include "runtime/services/Extensions.h"
#include "doubles/TestAdNetwork.h"
#include "doubles/TestCrossPromotion.h"
#include "doubles/TestDeviceCapabilities.h"
#include "doubles/TestRatingExtension.h"
#include "doubles/TestSecondAdNetwork.h"

namespace sudrovan::testing {

class AppShellFixture : public ::testing::Test {
  public:
    rt::Application app{1280, 768, 24};
    rt::TestAdNetwork net;
    rt::TestDeviceCapabilities device;
    rt::TestRatingExtension rating;
    rt::TestSecondAdNetwork secondNet;
    rt::TestCrossPromotion promo;
    rt::Extensions ext{&net, &secondNet, &rating, &device, &promo};
    // Declared after the doubles and the table that points at them. Members are destroyed in
    // reverse order, so the scope ends before anything it refers to is gone.
    rt::Extensions::Scope scope{ext};
    std::vector<std::string> events;
    std::vector<rt::Listener> recorders;

    AppShellFixture() {
        AdController::resetRun();
        rt::setTraceEcho(false);
    }
    ~AppShellFixture() override {
        AdController::resetRun();
        rt::setTraceEcho(true);
    }

    // Call before the action under test. Types are appended in the order they are dispatched, so a
    // test can compare whole sequences. The listeners hold this fixture's address, so the
    // controller must not dispatch to them after the fixture has gone.
    void record(AdController& ads) {
        for (const char* type : {AdController::SCREEN_PRESENTED, AdController::SCREEN_DISMISSED,
                                 AdController::LEAVE_APPLICATION, AdController::FAILED_LOAD,
                                 AdController::TIMER_ENDED, AdController::DESTROY_BANNER}) {
            rt::Listener l = [this, type] { events.push_back(type); };
            recorders.push_back(l);
            ads.addEventListener(type, l);
        }
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            app.runFrame(app.frameMilliseconds());
    }
    // Advances the clock to at least `ms` since the start.
    void until(double ms) {
        // Stops at the first frame boundary at or past the time. With frames of 40 ms, until(100)
        // from zero runs three frames and ends at 120; a time already reached runs none.
        while (app.now() < ms)
            app.runFrame(app.frameMilliseconds());
    }
    void deactivate() { app.stage().dispatchEvent(rt::events::DEACTIVATE); }
    void activate() { app.stage().dispatchEvent(rt::events::ACTIVATE); }
    std::shared_ptr<rt::DisplayObject> onStage(const char* name) {
        return app.stage().getChildByName(name);
    }
};

}  // namespace sudrovan::testing
