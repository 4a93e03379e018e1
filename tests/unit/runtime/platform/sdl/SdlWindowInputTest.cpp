/*
 * Drives an SDL window from end to end: a test pushes synthetic SDL events, calls frame() to have
 * them handled, and then looks at what listeners on the stage recorded. Nothing can be checked
 * before frame() has run, and its result tells whether the application goes on. The window starts
 * at half the stage's size, so window points double on their way to the stage. The first part
 * covers the pointer, clicks and the cursor; the second covers keys, focus and leaving.
 */
#include <string>
#include <vector>

#include "fixtures/SdlWindowFixture.h"
#include "runtime/display/Container.h"
#include "runtime/display/Shape.h"
#include "runtime/display/Stage.h"
#include "runtime/events/EventTypes.h"

namespace rt::sdltest {
namespace {

// The cast is unchecked, so this may be used for pointer events alone. Coordinates are cut to
// whole numbers: a touch at 0.1 of the height gives 76.8 and is written as 76.
std::string describe(const std::string& what, Event& e) {
    auto& p = static_cast<PointerEvent&>(e);
    return what + " " + std::to_string(int(p.stageX())) + "," + std::to_string(int(p.stageY()));
}

// Records the pointer events reaching the stage as text, in order of arrival, so one comparison
// covers kind, position, order and number.
class SdlPointer : public SdlWindowTest {
  protected:
    void SetUp() override {
        SdlWindowTest::SetUp();
        // A skip or fatal failure in the base SetUp returns from that function alone, so it has to
        // be tested here before the stage is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        Stage& stage = app.stage();
        stage.addEventListener(events::MOUSE_DOWN,
                               [this](Event& e) { log.push_back(describe("down", e)); });
        stage.addEventListener(events::MOUSE_UP,
                               [this](Event& e) { log.push_back(describe("up", e)); });
        stage.addEventListener(events::MOUSE_MOVE,
                               [this](Event& e) { log.push_back(describe("move", e)); });
    }
    std::vector<std::string> log;
};

TEST_F(SdlPointer, TouchesArriveOnceAsThePointerNeverAgainAsMouse) {
    // What SDL would make of a touch for mouse-only programs.
    push(mouseMove(160, 48, SDL_TOUCH_MOUSEID));
    push(mouseButton(SDL_MOUSEBUTTONDOWN, 160, 48, SDL_TOUCH_MOUSEID));
    push(mouseButton(SDL_MOUSEBUTTONUP, 160, 48, SDL_TOUCH_MOUSEID));
    ASSERT_TRUE(frame());
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(app.stage().pointerPressed());

    // A touch first moves the pointer to its place and then presses: 0.5 * 1280 = 640 and 0.25 *
    // 768 = 192.
    push(finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f));
    push(finger(SDL_FINGERDOWN, 8, 0.9f, 0.9f));  // a second finger is no second pointer
    push(finger(SDL_FINGERMOTION, 8, 0.8f, 0.8f));
    push(finger(SDL_FINGERMOTION, 7, 0.25f, 0.5f));
    push(finger(SDL_FINGERUP, 8, 0.8f, 0.8f));
    ASSERT_TRUE(frame());
    EXPECT_EQ(log, (std::vector<std::string>{"move 640,192", "down 640,192", "move 320,384"}));
    // Lifting finger 8 must not release the press, which belongs to finger 7.
    EXPECT_TRUE(app.stage().pointerPressed());

    log.clear();
    push(finger(SDL_FINGERUP, 7, 0.25f, 0.5f));
    push(finger(SDL_FINGERDOWN, 8, 0.1f, 0.1f));  // once the first lifts, another may take over
    ASSERT_TRUE(frame());
    EXPECT_EQ(log, (std::vector<std::string>{"up 320,384", "move 128,76", "down 128,76"}));
}

TEST_F(SdlPointer, MousePositionsAreWindowPointsStretchedToTheStage) {
    push(mouseMove(320, 192));
    // A button event away from the last position brings its own move first, so the stage sees the
    // pointer arrive before the press or release.
    push(mouseButton(SDL_MOUSEBUTTONDOWN, 640, 0));
    push(mouseButton(SDL_MOUSEBUTTONUP, 100, 300));
    ASSERT_TRUE(frame());
    EXPECT_EQ(log, (std::vector<std::string>{"move 640,384", "move 1280,0", "down 1280,0",
                                             "move 200,600", "up 200,600"}));

    // The same point after the window is resized: the stage still fills it.
    SDL_SetWindowSize(window->sdlWindow(), 1024, 768);
    // This frame lets the new size take effect; whatever it logged is cleared before the real
    // check.
    ASSERT_TRUE(frame());
    log.clear();
    // The factors are now 1.25 across and 1 down, so 512,192 becomes 640,192.
    push(mouseMove(512, 192));
    ASSERT_TRUE(frame());
    EXPECT_EQ(log, (std::vector<std::string>{"move 640,192"}));
}

TEST_F(SdlWindowTest, AClickInTheWindowReachesTheButtonUnderIt) {
    auto button = std::make_shared<Container>();
    button->graphics().beginFill(0x00FF00);
    button->graphics().drawRect(0, 0, 200, 100);
    button->setPosition(100, 100);  // window points 50,50 .. 150,100
    int clicks = 0;
    button->addEventListener(events::CLICK, [&clicks] { ++clicks; });
    app.stage().addChild(button);

    push(mouseMove(100, 75));
    push(mouseButton(SDL_MOUSEBUTTONDOWN, 100, 75));
    // The release is a point away from the press but still over the button, so it counts as a
    // click.
    push(mouseButton(SDL_MOUSEBUTTONUP, 101, 76));
    ASSERT_TRUE(frame());
    EXPECT_EQ(clicks, 1);

    // Other buttons do not click; nor does a press that ends outside. The secondary button asks
    // the object under it for a context menu, once per press.
    int menus = 0;
    button->addEventListener(events::CONTEXT_MENU, [&menus] { ++menus; });
    push(mouseButton(SDL_MOUSEBUTTONDOWN, 100, 75, 0, SDL_BUTTON_RIGHT));
    push(mouseButton(SDL_MOUSEBUTTONUP, 100, 75, 0, SDL_BUTTON_RIGHT));
    push(mouseButton(SDL_MOUSEBUTTONDOWN, 100, 75));
    // Window point 200,75 is stage point 400,150, to the right of the button, which ends at x 300.
    push(mouseButton(SDL_MOUSEBUTTONUP, 200, 75));
    ASSERT_TRUE(frame());
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(menus, 1);
}

TEST_F(SdlWindowTest, TheCursorFollowsTheStage) {
    auto button = std::make_shared<Container>();
    button->graphics().beginFill(0x00FF00);
    button->graphics().drawRect(0, 0, 200, 100);
    button->setButtonMode(true);
    app.stage().addChild(button);

    // This is stage point 100,50, inside the button; the next move goes to 600,600, outside it.
    push(mouseMove(50, 25));
    ASSERT_TRUE(frame());
    EXPECT_EQ(window->cursor().shape(), CursorShape::Hand);
    push(mouseMove(300, 300));
    ASSERT_TRUE(frame());
    EXPECT_EQ(window->cursor().shape(), CursorShape::Arrow);

    app.stage().setCursorVisible(false);
    ASSERT_TRUE(frame());
    // SDL_QUERY reads the cursor state without changing it. The stage's setting reaches SDL during
    // a frame, hence the frame before each check.
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);
    app.stage().setCursorVisible(true);
    ASSERT_TRUE(frame());
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);
}

// --- device keys, focus and leaving

class SdlLifecycle : public SdlWindowTest {
  protected:
    void SetUp() override {
        SdlWindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        for (const char* type : {events::ACTIVATE, events::DEACTIVATE, events::EXITING})
            app.stage().addEventListener(type, [this, type] { log.push_back(type); });
        app.stage().addEventListener(events::KEY_DOWN, [this](Event& e) {
            keys.push_back(static_cast<KeyEvent&>(e).key());
            // The flag is read when a key arrives, so a test can still set it after SetUp has
            // registered the listener.
            if (preventBack)
                e.preventDefault();
        });
    }
    std::vector<std::string> log;
    std::vector<KeyKind> keys;
    bool preventBack = false;
};

TEST_F(SdlLifecycle, DeviceKeysReachTheStageAndBackLeavesUnlessPrevented) {
    struct Case {
        SDL_Keycode key;
        KeyKind kind;
        bool leaves;
    };
    // Escape has to come last, because it ends the application and later frames would no longer
    // run.
    const Case cases[] = {
        {SDLK_MENU, KeyKind::Menu, false},
        {SDLK_AC_SEARCH, KeyKind::Search, false},
        {SDLK_SPACE, KeyKind::Other, false},
        {SDLK_ESCAPE, KeyKind::Back, true},
    };
    for (const Case& c : cases) {
        keys.clear();
        push(key(c.key));
        // The second argument marks the event as a key repeat, which must not reach the stage as
        // another press.
        push(key(c.key, 1));  // held down: still one press
        EXPECT_EQ(frame(), !c.leaves) << SDL_GetKeyName(c.key);
        EXPECT_EQ(keys, std::vector<KeyKind>{c.kind}) << SDL_GetKeyName(c.key);
    }
    EXPECT_EQ(log, std::vector<std::string>{events::EXITING});
    EXPECT_FALSE(frame());  // left for good
    EXPECT_EQ(log.size(), 1u);
}

TEST_F(SdlLifecycle, APreventedBackKeyStays) {
    preventBack = true;
    // Counting frames shows that the prevented key let a normal frame run, beyond frame()
    // returning true.
    const int64_t frames = app.frameCount();
    push(key(SDLK_AC_BACK));
    EXPECT_TRUE(frame());
    EXPECT_EQ(keys, std::vector<KeyKind>{KeyKind::Back});
    EXPECT_FALSE(window->exitRequested());
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(app.frameCount(), frames + 1);
}

TEST_F(SdlLifecycle, FocusChangesAreSentOncePerTransition) {
    // Losing focus and being minimized both make the window inactive, but together they are one
    // transition and send one event. Coming back works the same way below.
    push(windowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    push(windowEvent(SDL_WINDOWEVENT_MINIMIZED));
    ASSERT_TRUE(frame());
    EXPECT_EQ(log, std::vector<std::string>{events::DEACTIVATE});
    EXPECT_FALSE(window->active());

    push(windowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    ASSERT_TRUE(frame());
    EXPECT_EQ(log.size(), 1u);

    push(windowEvent(SDL_WINDOWEVENT_RESTORED));
    push(windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
    ASSERT_TRUE(frame());
    EXPECT_EQ(log, (std::vector<std::string>{events::DEACTIVATE, events::ACTIVATE}));
    EXPECT_TRUE(window->active());
}

TEST_F(SdlLifecycle, QuittingSendsExitingOnceAndRunsNoMoreFrames) {
    // The count must stay the same: the quit is handled before the application would advance a
    // frame.
    const int64_t frames = app.frameCount();
    push(quit());
    EXPECT_FALSE(frame());
    EXPECT_FALSE(frame());
    EXPECT_EQ(log, std::vector<std::string>{events::EXITING});
    EXPECT_EQ(app.frameCount(), frames);
}

TEST_F(SdlLifecycle, ClosingTheWindowLeaves) {
    // The close event is enough by itself; no separate quit event is pushed.
    push(windowEvent(SDL_WINDOWEVENT_CLOSE));
    EXPECT_FALSE(frame());
    EXPECT_EQ(log, std::vector<std::string>{events::EXITING});
}

TEST_F(SdlLifecycle, GameCodeCanLeave) {
    // The request comes from inside a running frame, and that same call to frame() already reports
    // the exit.
    app.stage().addEventListener(events::ENTER_FRAME, [this] { window->requestExit(); });
    EXPECT_FALSE(frame());
    EXPECT_EQ(log, std::vector<std::string>{events::EXITING});
}

}  // namespace
}  // namespace rt::sdltest
