#pragma once
// Whether this build can start threads. The browser's default build has none (a page that may
// start them needs cross-origin isolation); where they are missing, work that would go to a
// thread of its own is done on the calling thread when it is first needed.
namespace rt {

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
inline constexpr bool kThreadsAvailable = false;
#else
inline constexpr bool kThreadsAvailable = true;
#endif

}  // namespace rt
