#pragma once
// A timeline clip: frames 1..N, labels, frame scripts and children that live on spans of frames.
// A child on a span is the same object for the whole span; leaving the span removes it.
#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "runtime/display/Container.h"
#include "runtime/timeline/Timeline.h"

namespace rt {

class Clip : public Container {
  public:
    explicit Clip(std::shared_ptr<const Timeline> timeline = nullptr);
    std::string typeName() const override;

    // --- playback
    int currentFrame() const { return m_frame; }
    int totalFrames() const { return m_timeline ? m_timeline->totalFrames : 1; }
    const std::vector<FrameLabel>& currentLabels() const;
    // Label of the latest labelled frame at or before the current one, or empty.
    std::string currentLabel() const;
    bool isPlaying() const { return m_playing; }
    void play() { setPlaying(true); }
    void stop() { setPlaying(false); }
    void gotoAndStop(int frame);
    void gotoAndStop(std::string_view label);
    void gotoAndPlay(int frame);
    void gotoAndPlay(std::string_view label);
    void nextFrame();
    void prevFrame();

    // Asks for the children that entering `frame` would create to be made ahead, off the stage,
    // when there is time to spare (`makeAhead`), so that the frame that enters it need not; the
    // stage is told, and its renderer then draws their pictures ahead too. They serve only if the
    // next frame entered is `frame`: any other drops them (what a factory builds may depend on
    // the game's state then).
    void prepareFrame(int frame);
    // Makes the children `prepareFrame` asked for, once; false when none are asked for.
    bool makeAhead();
    // The children made ahead for the frame `preparedFrame()`, by placement (null where none).
    const std::vector<std::shared_ptr<DisplayObject>>& madeAhead() const { return m_ahead; }
    int preparedFrame() const { return m_aheadFrame; }

    // While it plays: for each child its timeline keeps on into the next frame, the placement the
    // timeline will give it then (children code placed are left out, as are those the next frame
    // creates). For drawing ahead what the next frame shows.
    void forecastNextFrame(
        const std::function<void(const DisplayObject& child, const Keyframe& next)>& seen) const;

    // Installs (or, with an empty function, removes) the script of a zero-based frame index.
    // It runs on every entry of that frame, from playback or from a goto.
    void addFrameScript(int frameIndex, std::function<void()> script);

    // One tick of playback, called by the frame loop on clips that are on the stage.
    void advance();
    // Runs the frame-1 script of a new clip once, if it has not been entered another way.
    void runPendingScript();
    bool hasPendingScript() const { return m_scriptPending; }

    const std::shared_ptr<const Timeline>& timeline() const { return m_timeline; }

  private:
    void setPlaying(bool playing);
    void enterFrame(int frame);
    void buildChildren();
    void applyKeys(size_t placement, DisplayObject& child, int frame);
    // The placement's keyed properties at `frame`; none when it has no keys.
    std::optional<Keyframe> keysAt(size_t placement, int frame) const;
    void dropMadeAhead();
    int resolveLabel(std::string_view label) const;

    std::shared_ptr<const Timeline> m_timeline;
    std::vector<std::shared_ptr<DisplayObject>> m_placed;  // per placement; null when absent
    std::vector<std::shared_ptr<DisplayObject>> m_ahead;   // per placement, for m_aheadFrame
    int m_aheadFrame = 0;
    bool m_aheadMade = false;
    std::map<int, std::function<void()>> m_scripts;  // by zero-based frame index
    int m_frame = 1;
    bool m_playing = true;
    bool m_scriptPending = true;
    bool m_inScript = false;
};

}  // namespace rt
