/*
 * Plays a timeline by turning its placements into real children as frames come and go. Ticks and
 * gotos to another frame meet in enterFrame, which sets the frame, brings the children in line
 * with it through buildChildren and then runs that frame's script. The vectors m_placed and
 * m_ahead run parallel to the timeline's placements, so one index means the same placement in all
 * three. Children can be made before their frame is entered: prepareFrame records the wish,
 * makeAhead fulfils it, and buildChildren takes them over or enterFrame drops them.
 */
#include "runtime/display/Clip.h"

#include <algorithm>
#include <utility>

#include "runtime/core/Trace.h"
#include "runtime/display/Stage.h"

namespace rt {

namespace {

// The placement's child as its factory makes it, named as the timeline names it; null when it
// has no factory or the factory made nothing.
std::shared_ptr<DisplayObject> makeChild(const ChildPlacement& p) {
    if (!p.create)
        return nullptr;
    auto child = p.create();
    if (child && !p.name.empty())
        child->setName(p.name);
    return child;
}

}  // namespace

// Frame 1's children exist as soon as the constructor returns, but its script stays pending,
// because scripts can only be added to a finished clip.
Clip::Clip(std::shared_ptr<const Timeline> timeline) : m_timeline(std::move(timeline)) {
    if (m_timeline) {
        setName("");
        m_placed.resize(m_timeline->placements.size());
        m_ahead.resize(m_timeline->placements.size());
        buildChildren();
    }
}

std::string Clip::typeName() const {
    return m_timeline && !m_timeline->symbolName.empty() ? m_timeline->symbolName : "Clip";
}

const std::vector<FrameLabel>& Clip::currentLabels() const {
    static const std::vector<FrameLabel> none;
    return m_timeline ? m_timeline->labels : none;
}

// With labels on frames 1, 5 and 10, frame 7 gives the label of frame 5. When two labels share a
// frame, the one listed later wins.
std::string Clip::currentLabel() const {
    std::string best;
    int bestFrame = 0;
    for (const auto& l : currentLabels())
        if (l.frame <= m_frame && l.frame >= bestFrame) {
            best = l.name;
            bestFrame = l.frame;
        }
    return best;
}

// Returns 0 for an unknown label, which can't be a real frame since they count from 1. The label
// forms of goto then do nothing, so the play state stays as it was too.
int Clip::resolveLabel(std::string_view label) const {
    if (m_timeline)
        if (auto f = m_timeline->frameOfLabel(label))
            return *f;
    trace("Clip " + typeName() + ": no frame labelled \"" + std::string(label) + "\"");
    return 0;
}

void Clip::setPlaying(bool playing) {
    if (playing == m_playing)
        return;
    m_playing = playing;
    if (Stage* s = stage())
        s->notePlayChange(playing);
}

// Stops before the frame is entered, so a play() in that frame's script has the last word. A goto
// to the current frame is no new entry: its script runs only if it is still pending.
void Clip::gotoAndStop(int frame) {
    setPlaying(false);
    frame = std::clamp(frame, 1, totalFrames());
    if (frame == m_frame) {
        runPendingScript();
        return;
    }
    enterFrame(frame);
}

void Clip::gotoAndStop(std::string_view label) {
    if (const int f = resolveLabel(label))
        gotoAndStop(f);
}

void Clip::gotoAndPlay(int frame) {
    frame = std::clamp(frame, 1, totalFrames());
    // Set before the frame's script runs, so that a stop() in the script holds.
    setPlaying(true);
    if (frame == m_frame) {
        runPendingScript();
        return;
    }
    enterFrame(frame);
}

void Clip::gotoAndPlay(std::string_view label) {
    if (const int f = resolveLabel(label))
        gotoAndPlay(f);
}

void Clip::nextFrame() {
    gotoAndStop(std::min(m_frame + 1, totalFrames()));
}
void Clip::prevFrame() {
    gotoAndStop(std::max(m_frame - 1, 1));
}

void Clip::addFrameScript(int frameIndex, std::function<void()> script) {
    if (script)
        m_scripts[frameIndex] = std::move(script);
    else
        m_scripts.erase(frameIndex);
}

// Wraps from the last frame to 1. A clip of a single frame is never entered again, so its script
// doesn't repeat on each tick.
void Clip::advance() {
    if (!m_playing || totalFrames() <= 1)
        return;
    enterFrame(m_frame >= totalFrames() ? 1 : m_frame + 1);
}

void Clip::runPendingScript() {
    if (!m_scriptPending)
        return;
    // Cleared before the call, so a script that does a goto to its own frame doesn't start itself
    // again.
    m_scriptPending = false;
    if (auto it = m_scripts.find(m_frame - 1); it != m_scripts.end()) {
        auto script = it->second;  // the script may replace itself
        script();
    }
}

void Clip::prepareFrame(int frame) {
    frame = std::clamp(frame, 1, totalFrames());
    if (!m_timeline || frame == m_frame || frame == m_aheadFrame)
        return;
    // Only one frame can be prepared at a time, so a new request discards what was made for the
    // previous one.
    dropMadeAhead();
    m_aheadFrame = frame;
    if (Stage* s = stage())
        s->noteComingSoon(std::static_pointer_cast<Clip>(shared_from_this()));
}

bool Clip::makeAhead() {
    if (!m_aheadFrame)
        return false;
    // Later calls for the same request still return true but build nothing more.
    if (std::exchange(m_aheadMade, true))
        return true;
    const auto& placements = m_timeline->placements;
    for (size_t i = 0; i < placements.size(); ++i) {
        const auto& p = placements[i];
        const bool inSpan = m_aheadFrame >= p.firstFrame && m_aheadFrame <= p.lastFrame;
        // A child that is already placed carries on into the frame, so only empty slots need a new
        // one.
        if (!inSpan || m_placed[i])
            continue;
        auto child = makeChild(p);
        if (!child)
            continue;
        applyKeys(i, *child, m_aheadFrame);
        m_ahead[i] = std::move(child);
    }
    return true;
}

void Clip::dropMadeAhead() {
    // Empties the slots but keeps the vector's size, which must match the placements.
    for (auto& child : m_ahead)
        child.reset();
    m_aheadFrame = 0;
    m_aheadMade = false;
}

void Clip::enterFrame(int frame) {
    // A script or an event listener may release the last outside reference to this clip while its
    // members are still in use here.
    auto keepAlive = weak_from_this().lock();
    m_frame = frame;
    m_scriptPending = false;
    // Must come before buildChildren, which takes whatever m_ahead holds without asking which
    // frame it was made for.
    if (m_aheadFrame && m_aheadFrame != frame)
        dropMadeAhead();
    buildChildren();
    m_aheadFrame = 0;
    m_aheadMade = false;
    if (auto it = m_scripts.find(frame - 1); it != m_scripts.end()) {
        auto script = it->second;
        script();
    }
}

// Brings m_placed in line with m_frame: children whose span is over leave, those still in it get
// new keys, and missing ones are created. A slot stays filled until its span ends, even if code
// took the child off the clip, so such a child isn't made again halfway through.
void Clip::buildChildren() {
    if (!m_timeline)
        return;
    const auto& placements = m_timeline->placements;
    for (size_t i = 0; i < placements.size(); ++i) {
        const auto& p = placements[i];
        const bool inSpan = m_frame >= p.firstFrame && m_frame <= p.lastFrame;
        auto& placed = m_placed[i];
        if (!inSpan) {
            if (placed) {
                // The slot is emptied first, so listeners of the removal already find the
                // placement vacant. If code has moved the child to another parent, it stays there
                // and the clip only lets go of it.
                auto child = std::move(placed);
                placed.reset();
                if (child->parent() == this)
                    removeChild(*child);
            }
            continue;
        }
        if (placed) {
            applyKeys(i, *placed, m_frame);
            continue;
        }
        std::shared_ptr<DisplayObject> child = std::move(m_ahead[i]);
        if (!child)
            child = makeChild(p);
        if (!child)
            continue;
        applyKeys(i, *child, m_frame);
        // Between the nearest placed neighbours in depth; code-added children stay above.
        int index = 0;
        // Placements are in depth order. If placements 0 and 2 sit at child indexes 0 and 1 and
        // placement 1 comes in, the search finds placement 0 and gives index 1, which pushes
        // placement 2 up to index 2.
        for (size_t j = i; j-- > 0;)
            if (m_placed[j] && m_placed[j]->parent() == this) {
                index = getChildIndex(*m_placed[j]) + 1;
                break;
            }
        // Filled before addChildAt, because that call sends "added" and a listener that moves this
        // clip to another frame must find the slot taken.
        placed = child;
        addChildAt(child, index);
    }
}

// Uses the last key at or before the frame, or the first key when the frame precedes them all;
// this relies on keys sorted by frame. In a tween from x 0 on frame 1 to x 100 on frame 11, frame
// 6 gives t = 5/10 and x = 50. Visibility isn't blended and holds until the next key.
std::optional<Keyframe> Clip::keysAt(size_t placement, int frame) const {
    const auto& keys = m_timeline->placements[placement].keys;
    if (keys.empty())
        return std::nullopt;
    size_t k = 0;
    for (size_t i = 0; i < keys.size(); ++i)
        if (keys[i].frame <= frame)
            k = i;
    Keyframe v = keys[k];
    if (v.tween && k + 1 < keys.size() && keys[k + 1].frame > v.frame && frame > v.frame) {
        const Keyframe& n = keys[k + 1];
        const double t = std::min(1.0, double(frame - v.frame) / double(n.frame - v.frame));
        auto lerp = [t](double a, double b) { return a + (b - a) * t; };
        v.x = lerp(v.x, n.x);
        v.y = lerp(v.y, n.y);
        v.scaleX = lerp(v.scaleX, n.scaleX);
        v.scaleY = lerp(v.scaleY, n.scaleY);
        v.rotation = lerp(v.rotation, n.rotation);
        v.alpha = lerp(v.alpha, n.alpha);
    }
    return v;
}

void Clip::forecastNextFrame(
    const std::function<void(const DisplayObject& child, const Keyframe& next)>& seen) const {
    if (!m_timeline || !m_playing || totalFrames() <= 1)
        return;
    // The same wrap as in advance, so the forecast names the frame that the next tick enters.
    const int next = m_frame >= totalFrames() ? 1 : m_frame + 1;
    const auto& placements = m_timeline->placements;
    for (size_t i = 0; i < placements.size(); ++i) {
        const auto& child = m_placed[i];
        if (!child || child->m_codeTouched || next < placements[i].firstFrame ||
            next > placements[i].lastFrame)
            continue;
        if (const auto v = keysAt(i, next))
            seen(*child, *v);
    }
}

void Clip::applyKeys(size_t placement, DisplayObject& child, int frame) {
    // Once code has placed the child itself, the timeline no longer overwrites its properties.
    if (child.m_codeTouched)
        return;
    const auto found = keysAt(placement, frame);
    if (!found)
        return;
    const Keyframe& v = *found;
    // Marks the writes up to the reset below as the timeline's own, as opposed to those of code.
    child.m_timelineWriting = true;
    child.setPosition(v.x, v.y);
    child.setScaleX(v.scaleX);
    child.setScaleY(v.scaleY);
    child.setRotation(v.rotation);
    child.setAlpha(v.alpha);
    child.setVisible(v.visible);
    child.m_timelineWriting = false;
}

}  // namespace rt
