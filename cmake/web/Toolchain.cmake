# The browser build's CMake toolchain: Emscripten's own, searching the web sysroot that
# scripts/web/libraries.sh fills (static libraries, headers and .pc files), and nothing of the
# machine the build runs on. Inside the web toolchain's root:
#   scripts/web/in-root.sh cmake -S . -B build/web -G Ninja \
#     -DCMAKE_TOOLCHAIN_FILE=cmake/web/Toolchain.cmake -DSUDROVAN_PLATFORM=browser
# (the same as `emcmake cmake` with the sysroot's settings added).
set(SUDROVAN_EMSCRIPTEN_ROOT "/usr/share/emscripten" CACHE PATH "Where Debian's emscripten lives")
include("${SUDROVAN_EMSCRIPTEN_ROOT}/cmake/Modules/Platform/Emscripten.cmake")

if(NOT SUDROVAN_WEB_SYSROOT)
  if(DEFINED ENV{SUDROVAN_WEB_CACHE})
    set(SUDROVAN_WEB_SYSROOT "$ENV{SUDROVAN_WEB_CACHE}/sysroot")
  else()
    set(SUDROVAN_WEB_SYSROOT "$ENV{HOME}/.cache/sudrovan-web/sysroot")
  endif()
endif()
set(SUDROVAN_WEB_SYSROOT "${SUDROVAN_WEB_SYSROOT}" CACHE PATH "Where the web build's libraries are installed")

# find_* and find_package look in the sysroot as well as Emscripten's own; pkg-config only there.
list(APPEND CMAKE_FIND_ROOT_PATH "${SUDROVAN_WEB_SYSROOT}")
set(ENV{PKG_CONFIG_LIBDIR} "${SUDROVAN_WEB_SYSROOT}/lib/pkgconfig:${SUDROVAN_WEB_SYSROOT}/share/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")
set(ENV{PKG_CONFIG_SYSROOT_DIR} "")
set(PKG_CONFIG_EXECUTABLE "/usr/bin/pkg-config" CACHE FILEPATH "pkg-config of the root")
# Node runs what the build must run of its own output (try_run, tests).
if(NOT CMAKE_CROSSCOMPILING_EMULATOR)
  set(CMAKE_CROSSCOMPILING_EMULATOR "/usr/bin/node" CACHE FILEPATH "Runs the build's wasm programs")
endif()
