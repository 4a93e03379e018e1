#pragma once
// The system cursor over the window, following the stage: shown or hidden, and a hand over
// buttons. Changes SDL's cursor only when the wanted one changes. Owned by the window.
#include "runtime/platform/sdl/SdlHandles.h"

namespace rt {

class Stage;

enum class CursorShape { Arrow, Hand };

class SdlCursor {
  public:
    void follow(const Stage& stage);
    bool visible() const { return m_visible; }
    CursorShape shape() const { return m_shape; }

  private:
    SDL_Cursor* cursorFor(CursorShape shape);

    bool m_visible = true;
    CursorShape m_shape = CursorShape::Arrow;
    bool m_applied = false;  // whether SDL has been told the state above yet
    SdlCursorPtr m_arrow, m_hand;
};

}  // namespace rt
