#pragma once
// Owning handles for SDL objects, and the video subsystem held for as long as a window lives.
#include <SDL.h>

#include <memory>

namespace rt {

struct SdlWindowDeleter {
    void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
};
struct SdlRendererDeleter {
    void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
};
struct SdlTextureDeleter {
    void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
};
struct SdlCursorDeleter {
    void operator()(SDL_Cursor* c) const { SDL_FreeCursor(c); }
};
using SdlWindowPtr = std::unique_ptr<SDL_Window, SdlWindowDeleter>;
using SdlRendererPtr = std::unique_ptr<SDL_Renderer, SdlRendererDeleter>;
using SdlTexturePtr = std::unique_ptr<SDL_Texture, SdlTextureDeleter>;
using SdlCursorPtr = std::unique_ptr<SDL_Cursor, SdlCursorDeleter>;

// One reference on SDL subsystems (SDL counts them), so the sound device and the window can
// start and stop SDL independently of each other.
class SdlSubsystem {
  public:
    explicit SdlSubsystem(Uint32 flags) : m_flags(SDL_InitSubSystem(flags) == 0 ? flags : 0) {}
    ~SdlSubsystem() {
        if (m_flags)
            SDL_QuitSubSystem(m_flags);
    }
    SdlSubsystem(const SdlSubsystem&) = delete;
    SdlSubsystem& operator=(const SdlSubsystem&) = delete;
    bool ok() const { return m_flags != 0; }

  private:
    Uint32 m_flags;
};

}  // namespace rt
