#include "runtime/application/Application.h"

#include <algorithm>

#include "runtime/audio/Mixer.h"
#include "runtime/display/Clip.h"
#include "runtime/display/Stage.h"
#include "runtime/events/EventTypes.h"

namespace rt {

Application::Application(double stageWidth, double stageHeight, double fps, uint64_t seed)
    : m_stage(std::make_shared<Stage>(stageWidth, stageHeight, fps)) {
    m_stage->random().seed(seed);
}

Application::~Application() {
    m_stage->removeChildren();
    m_stage->close();
}

double Application::frameMilliseconds() const {
    return 1000.0 / m_stage->frameRate();
}

void Application::runFrame(double elapsedMs) {
    // Sound ends are reported here, between frames, on this thread.
    if (platform().mixer)
        platform().mixer->update(now());
    m_stage->mainQueue().drain();
    Stage& stage = *m_stage;
    stage.runPendingScripts();
    stage.tweens().setClock(now());
    stage.scheduler().advanceTo(now() + elapsedMs, [&stage] { stage.runPendingScripts(); });
    advanceClips();
    stage.runPendingScripts();
    stage.dispatchEnterFrame();
    stage.runPendingScripts();
    stage.tweens().step(now());
    stage.runPendingScripts();
    stage.refreshPointer();
    ++m_frames;
}

void Application::advanceClips() {
    // Held for the whole pass, clips and all: a frame script may take any of them off the stage.
    const auto clips = m_stage->clips();
    // Most clips stand still: only those playing as the pass starts are visited, unless a frame
    // script starts one, when every clip after the one that ran it is looked at, as it comes.
    if (m_playingOf != m_stage->playVersion()) {
        m_playing.clear();
        for (size_t i = 0; i < clips->size(); ++i)
            if (const Clip& c = *(*clips)[i]; c.isPlaying() && c.totalFrames() > 1)
                m_playing.push_back(i);
        m_playingOf = m_stage->playVersion();
    }
    const auto playing = m_playing;
    const uint64_t starts = m_stage->playStarts();
    auto advance = [](Clip& clip) {
        if (clip.onStage())
            clip.advance();
    };
    for (const size_t i : playing) {
        advance(*(*clips)[i]);
        if (m_stage->playStarts() != starts) {
            for (size_t j = i + 1; j < clips->size(); ++j)
                advance(*(*clips)[j]);
            return;
        }
    }
}

void Application::pointerMove(double x, double y) {
    m_stage->pointerMove({x, y});
    m_stage->runPendingScripts();
}
void Application::pointerDown(double x, double y) {
    if (m_pressWatcher)
        m_pressWatcher(x, y);
    m_stage->pointerDown({x, y});
    m_stage->runPendingScripts();
}
void Application::pointerUp(double x, double y) {
    m_stage->pointerUp({x, y});
    m_stage->runPendingScripts();
}
void Application::pointerContextMenu(double x, double y) {
    m_stage->contextMenu({x, y});
    m_stage->runPendingScripts();
}

}  // namespace rt
