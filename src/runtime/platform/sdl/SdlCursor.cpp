/*
 * Compares what the stage wants with what was last applied and calls SDL only for the difference,
 * creating each system cursor on first use and keeping it for later switches.
 */
#include "runtime/platform/sdl/SdlCursor.h"

#include "runtime/display/Stage.h"

namespace rt {

void SdlCursor::follow(const Stage& stage) {
    const bool visible = stage.cursorVisible();
    const CursorShape shape = stage.wantsHandCursor() ? CursorShape::Hand : CursorShape::Arrow;
    if (m_applied && visible == m_visible && shape == m_shape)
        return;
    if (!m_applied || visible != m_visible)
        SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
    if (!m_applied || shape != m_shape) {
        // Drivers without system cursors (offscreen, dummy) give none: the default one stays.
        if (SDL_Cursor* c = cursorFor(shape))
            SDL_SetCursor(c);
    }
    // Recorded even when no cursor could be made, so a driver without them is not asked again
    // until the shape changes.
    m_visible = visible;
    m_shape = shape;
    m_applied = true;
}

SDL_Cursor* SdlCursor::cursorFor(CursorShape shape) {
    SdlCursorPtr& slot = shape == CursorShape::Hand ? m_hand : m_arrow;
    if (!slot) {
        slot.reset(SDL_CreateSystemCursor(shape == CursorShape::Hand ? SDL_SYSTEM_CURSOR_HAND
                                                                     : SDL_SYSTEM_CURSOR_ARROW));
    }
    return slot.get();
}

}  // namespace rt
