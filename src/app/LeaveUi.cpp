/*
 * Puts one of two faces over the stage: a resume screen when the application is deactivated, or a
 * leave dialog on the back or menu key. The parts and the stage subscriptions are made once in
 * build, so the object goes on hearing keys and deactivation while it is off the stage. Each
 * opening calls putOnTop first and then openResume or openLeave, which selects the face.
 * Placement, banner and cursor hang on the added and removed events, so closing is just removal
 * from the parent.
 */
#include "app/LeaveUi.h"

#include "app/AdController.h"
#include "app/GameMain.h"
#include "runtime/core/Trace.h"
#include "runtime/display/Stage.h"
#include "runtime/events/EventTypes.h"
#include "runtime/services/CrossPromotion.h"
#include "runtime/services/Extensions.h"
#include "runtime/timeline/SymbolLibrary.h"

namespace sudrovan {

namespace {

// A face drawn in plain shapes when the library has no art for it.
std::shared_ptr<rt::Container> plainFace(uint32_t colour) {
    auto c = std::make_shared<rt::Container>();
    c->graphics().beginFill(colour);
    c->graphics().drawRoundRect(0, 0, LeaveUi::DESIGN_WIDTH, LeaveUi::DESIGN_HEIGHT, 60);
    return c;
}

// The circle is drawn around the button's own origin, so x is its centre: 430 and 840 with radius
// 112 leave a gap of 186 between the two.
std::shared_ptr<rt::Container> plainButton(const char* name, double x, uint32_t colour) {
    auto b = std::make_shared<rt::Container>();
    b->setName(name);
    b->graphics().beginFill(colour);
    b->graphics().drawCircle(0, 0, 112);
    b->setPosition(x, 300);
    return b;
}

// Null without a library, or when the library yields no container for the symbol; build then puts
// a plain face in its place.
std::shared_ptr<rt::Container> face(rt::Stage& stage, const char* symbol) {
    if (rt::SymbolLibrary* library = stage.platform().library)
        return library->createAs<rt::Container>(symbol);
    return nullptr;
}

}  // namespace

std::shared_ptr<LeaveUi> LeaveUi::create(rt::Stage& stage, const std::shared_ptr<GameMain>& root,
                                         int width, int height) {
    auto ui = std::make_shared<LeaveUi>(stage, root, width, height);
    ui->build();
    return ui;
}

// Sizes are cut to whole pixels before the ratios are taken. On a stage 1000 wide with both
// arguments 0, the width is 900 and the height 900 * 765 / 1269 = 542. When both are given they
// are used as they are, so the two ratios may differ and stretch the faces.
LeaveUi::LeaveUi(rt::Stage& stage, const std::shared_ptr<GameMain>& root, int width, int height)
    : m_stage(stage), m_root(root) {
    m_stageWidth = stage.stageWidth();
    m_stageHeight = stage.stageHeight();
    if (width == 0 && height == 0) {
        width = static_cast<int>(m_stageWidth * 0.9);
        height = static_cast<int>(width * DESIGN_HEIGHT / DESIGN_WIDTH);
    } else if (height == 0) {
        height = static_cast<int>(width * DESIGN_HEIGHT / DESIGN_WIDTH);
    } else if (width == 0) {
        width = static_cast<int>(DESIGN_WIDTH * height / DESIGN_HEIGHT);
    }
    m_width = width;
    m_height = height;
    m_widthRatio = m_width / DESIGN_WIDTH;
    m_heightRatio = m_height / DESIGN_HEIGHT;
    setName("leaveui");
}

void LeaveUi::build() {
    m_resume = face(m_stage, "LeaveUiResume");
    m_leave = face(m_stage, "LeaveUiLeave");
    if (!m_resume || !m_leave)
        rt::trace("leave overlay: no art in the library, plain faces instead");
    if (!m_resume)
        m_resume = plainFace(0x8FD3FF);
    if (!m_leave) {
        m_leave = plainFace(0x8FD3FF);
        // These names must match the ones openLeave searches for, or the plain dialog would have
        // no working buttons.
        m_leave->addChild(plainButton("leaveui_yes", 430, 0xE0453A));
        m_leave->addChild(plainButton("leaveui_no", 840, 0x3FAF45));
    }
    m_cover = std::make_shared<rt::Container>();
    m_cover->setName("inputCover");
    m_cover->graphics().beginFill(0x000000, 0);
    m_cover->graphics().drawRect(0, 0, m_stageWidth, m_stageHeight);
    m_cover->graphics().endFill();
    addChild(m_cover);
    // Nothing of the pointer passes the overlay: stage-level listeners of the game below (a
    // slider being dragged, say) must not hear it either.
    for (const char* type :
         {rt::events::MOUSE_DOWN, rt::events::MOUSE_UP, rt::events::CLICK, rt::events::MOUSE_MOVE})
        m_listening.listen(*this, type, [](rt::Event& e) { e.stopPropagation(); });
    m_resume->setName("resume_ui");
    m_leave->setName("leave_ui");
    for (auto* f : {m_resume.get(), m_leave.get()}) {
        f->setScaleX(m_widthRatio);
        f->setScaleY(m_heightRatio);
        addChild(f == m_resume.get() ? m_resume : m_leave);
    }
    m_resume->setButtonMode(true);
    // The face takes the pointer as a whole, so a click on anything drawn inside it counts as the
    // resume tap.
    m_resume->setMouseChildren(false);
    for (const char* b : {"leaveui_yes", "leaveui_no"})
        if (auto c = std::dynamic_pointer_cast<rt::Container>(m_leave->findDescendant(b)))
            c->setButtonMode(true);
    // Added last, hence above both faces. It is not scaled itself, which is why onAdded multiplies
    // the banner's measures by the ratios.
    m_banner = std::make_shared<rt::Container>();
    m_banner->setName("promoBanner");
    addChild(m_banner);

    m_listening.listen(m_stage, rt::events::KEY_DOWN, [this](rt::Event& e) { onKey(e); });
    m_listening.listen(m_stage, rt::events::DEACTIVATE, [this] { onDeactivate(); });
    m_listening.listen(m_stage, rt::events::EXITING, [this] { mute(false, false); });
    // Returning to the foreground changes nothing here: the sound comes back in onResumeTap.
    m_listening.listen(m_stage, rt::events::ACTIVATE, [] {});

    setVisible(false);
    m_listening.listen(*this, rt::events::ADDED_TO_STAGE, [this] { onAdded(); });
    m_listening.listen(*this, rt::events::REMOVED_FROM_STAGE, [this] { onRemoved(); });
}

void LeaveUi::putOnTop() {
    // The overlay takes the rest of the gesture under way: a held piece goes home now.
    m_stage.cancelPress();
    auto self = std::static_pointer_cast<rt::Container>(shared_from_this());
    m_stage.addChild(self);
}

void LeaveUi::onAdded() {
    setVisible(true);
    // The cover is a child, so it must undo the overlay's own offset. With a 900 by 542 overlay on
    // a 1000 by 800 stage the overlay sits at 50, 129 and the cover at -50, -129, which is the
    // stage's corner.
    setPosition((m_stageWidth - m_width) / 2, (m_stageHeight - m_height) / 2);
    m_cover->setPosition(-x(), -y());
    // A held tool hides the cursor; over yes/no and the resume screen a desktop player needs it.
    m_stage.setCursorForced(true);
    if (auto* ext = rt::Extensions::current(); ext && ext->promotion) {
        rt::PromoBannerSpec spec;
        spec.type = "horizontal";
        // Measures are in the 1269 by 765 design: the area spans 230 to 1030 across and 459 to 729
        // down, and the content lies inside it.
        spec.area = {230 * m_widthRatio, 459 * m_heightRatio, 800 * m_widthRatio,
                     270 * m_heightRatio};
        spec.content = {64 * m_widthRatio, 12 * m_heightRatio, 724 * m_widthRatio,
                        248 * m_heightRatio};
        spec.thumbnailSize = 235 * m_widthRatio;
        ext->promotion->showBanner(spec, *m_banner);
    }
    bannerVisible(false);
}

void LeaveUi::onRemoved() {
    setVisible(false);
    m_fresh.release();
    m_stage.setCursorForced(false);
    bannerVisible(true);
}

void LeaveUi::bannerVisible(bool visible) {
    auto root = m_root.lock();
    if (root && root->ads && root->ads->isSupported())
        root->ads->setVisibility(visible);
}

// The first argument is the sound's new state, so true turns it on. The second only silences the
// trace when the root is gone.
void LeaveUi::mute(bool on, bool tested) {
    auto root = m_root.lock();
    if (!root) {
        if (!tested)
            rt::trace("leave overlay: no root to mute");
        return;
    }
    root->activateSound(on);
}

void LeaveUi::onDeactivate() {
    auto root = m_root.lock();
    if (!root)
        return;
    // An interstitial excuses one deactivation: the flag is tested here and cleared below, so the
    // next deactivation opens the resume screen unless the flag is set again or the preloader is
    // active.
    if (!root->preloaderActive && !root->interstitialShowing) {
        mute(false, true);
        putOnTop();
        openResume();
    }
    if (root->interstitialShowing)
        root->interstitialShowing = false;
}

void LeaveUi::openResume() {
    dispatchEvent(EVENT_RESUME_OPEN);
    m_leave->setVisible(false);
    m_resume->setVisible(true);
    if (!m_onResumeTap.active())
        m_onResumeTap = rt::listen(*m_resume, rt::events::CLICK, [this] { onResumeTap(); });
    // Armed at each opening, because onRemoved releases it.
    m_fresh.arm(*this, m_stage);
    resumeOn = true;
}

void LeaveUi::onResumeTap() {
    dispatchEvent(EVENT_RESUME_CLOSE);
    m_resume->setVisible(false);
    if (parent())
        parent()->removeChild(*this);
    resumeOn = false;
    mute(true, true);
}

void LeaveUi::onKey(rt::Event& e) {
    auto* key = dynamic_cast<rt::KeyEvent*>(&e);
    if (!key)
        return;
    switch (key->key()) {
        case rt::KeyKind::Back:
            // Stops the platform's default action for the key, so that the dialog can ask first.
            e.preventDefault();
            putOnTop();
            openLeave();
            break;
        case rt::KeyKind::Menu:
            putOnTop();
            openLeave();
            break;
        case rt::KeyKind::Search:
            break;
        case rt::KeyKind::Other:
            mute(false, false);
            break;
    }
}

void LeaveUi::openLeave() {
    dispatchEvent(EVENT_LEAVE_OPEN);
    // A face without a button of this name just goes without the subscription. The button hears
    // the press before the overlay's handler from build stops it bubbling further.
    if (auto yes = m_leave->findDescendant("leaveui_yes"); yes && !m_onYes.active())
        m_onYes = rt::listen(*yes, rt::events::MOUSE_DOWN, [this] {
            rt::trace("leave overlay: yes, the application ends");
            if (const auto& exit = m_stage.platform().exitApplication)
                exit();
        });
    if (auto no = m_leave->findDescendant("leaveui_no"); no && !m_onNo.active())
        m_onNo = rt::listen(*no, rt::events::MOUSE_DOWN, [this] { onNo(); });
    m_leave->setVisible(true);
    m_resume->setVisible(false);
    m_fresh.arm(*this, m_stage);
    resumeOn = false;
}

void LeaveUi::onNo() {
    dispatchEvent(EVENT_LEAVE_CLOSE);
    // The leave face keeps its visible flag; openResume hides it when the other screen is wanted.
    if (parent())
        parent()->removeChild(*this);
    resumeOn = false;
}

}  // namespace sudrovan
