#pragma once
// The scene clip of main frame 11: one long timeline over the chosen vehicle that stops at each
// tool action (taps, a two-target tap, two rubs with a bar, a tool carried onto its target and
// three move-over strokes) and plays on when the player has done it. Owns its drag, pointer
// listeners and the swing of its tool until its release.
#include <memory>
#include <string>
#include <vector>

#include "runtime/events/Subscription.h"
#include "scenes/SceneClip.h"
#include "webgame/gameHelp/CarryGesture.h"
#include "webgame/gameHelp/DragPathHint.h"

namespace sudrovan {

class ToolSequenceClip : public SceneClip {
  public:
    static constexpr int LAST_FRAME = 139;
    static constexpr double START_DELAY = 500;
    static constexpr double TAP_PAUSE = 300;
    static constexpr double TAPS_DONE_DELAY = 500;
    static constexpr double RUB_END_DELAY = 250;
    static constexpr int BAR_FULL = 100;
    static constexpr int BAR_DONE_FRAME = 100;

    explicit ToolSequenceClip(std::shared_ptr<const rt::Timeline> timeline);
    std::string typeName() const override { return "ToolSequenceClip"; }

    // Width of the rub bar at `frame` of the rub from `start` to `end`, in whole pixels.
    static int barWidth(int frame, int start, int end);
    // Whether a drawn number (0..99) lets a rub move advance: 15 chances in 100.
    static bool rubLuck(int draw) { return draw % 7 == 0; }
    // Entries a move-over still waits for.
    const std::vector<std::string>& moveOverList() const { return m_moveOver; }

  private:
    void setUp();
    std::shared_ptr<rt::DisplayObject> takeTool();

    void tapPhase(const char* name);
    void twoTargetTap();
    void onTargetPress(const std::string& name);
    void rub(const char* fromLabel, const char* toLabel, const char* sound);
    void onRubMove(double stageX, double stageY);
    void onRubTick();
    void updateBar();
    void endRub();
    void dragPhase();
    void onDragPress();
    void onDragReached();
    void onDragRelease();
    void dragHints(bool resting);
    void moveOverPhase();
    void onMoveOver(const std::string& name);
    void onMoveOverTick();
    void endMoveOver();
    void stopTool();
    // Ends every phase.
    void release() override;

    int m_petNo = 1;

    // The tool that follows the pointer in the running phase.
    std::shared_ptr<rt::DisplayObject> m_tool;

    rt::Subscription m_tap;
    rt::SubscriptionSet m_targets;
    int m_tapsDone = 0;
    int m_tapsNeeded = 0;

    int m_rubStart = 0;
    int m_rubEnd = 0;
    std::string m_rubSound;
    std::shared_ptr<rt::DisplayObject> m_bar;
    std::shared_ptr<rt::DisplayObject> m_rubZone;
    rt::Subscription m_rubMove;
    rt::Subscription m_rubTick;

    std::shared_ptr<rt::DisplayObject> m_dragged;
    std::shared_ptr<rt::DisplayObject> m_dropTarget;
    double m_dragX = 0, m_dragY = 0, m_dragRotation = 0;
    int m_dragDepth = 0;
    CarryGesture m_carry;
    DragPathHint m_pathHint;

    std::vector<std::string> m_moveOver;
    rt::SubscriptionSet m_moveOverMoves;
    rt::Subscription m_moveOverTick;
};

}  // namespace sudrovan
