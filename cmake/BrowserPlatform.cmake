# The browser build: the game compiled by Emscripten against the libraries that
# scripts/web/libraries.sh built into the web sysroot, and laid out as a page in
# ${CMAKE_BINARY_DIR}/page (index.html beside sudrovan.js, .wasm and .data). scripts/web configures
# it; by hand:
#   emcmake cmake -S . -B build/web -G Ninja -DSUDROVAN_PLATFORM=browser -DSUDROVAN_WEB_SYSROOT=DIR
if(NOT EMSCRIPTEN)
  message(FATAL_ERROR "SUDROVAN_PLATFORM=browser needs Emscripten's toolchain (emcmake cmake ...)")
endif()
set(SUDROVAN_WEB_SYSROOT "" CACHE PATH "Where the web build's libraries are installed")
set(SUDROVAN_WEB_FONTS "/usr/share/fonts" CACHE PATH
    "Where fonts-comic-neue and fonts-dejavu-core put their files (the page carries a few)")
if(NOT IS_DIRECTORY "${SUDROVAN_WEB_SYSROOT}/lib/pkgconfig")
  message(FATAL_ERROR "SUDROVAN_WEB_SYSROOT (${SUDROVAN_WEB_SYSROOT}) holds no lib/pkgconfig")
endif()

# clang warns where GCC, the native build's compiler, does not: typeid of a dereferenced pointer.
add_compile_options(-Wno-potentially-evaluated-expression)

include(CheckCXXSourceCompiles)
# Emscripten's C++ library reads integers with std::from_chars but not doubles.
check_cxx_source_compiles("
  #include <charconv>
  int main() { double v; const char s[] = \"1\"; return int(std::from_chars(s, s + 1, v).ec); }"
  SUDROVAN_HAVE_DOUBLE_FROM_CHARS)
if(NOT SUDROVAN_HAVE_DOUBLE_FROM_CHARS)
  add_compile_options("SHELL:-include ${PROJECT_SOURCE_DIR}/src/runtime/core/CharConvCompat.h")
endif()

# The libraries by their pkg-config files in the sysroot, linked by path: a bare -lSDL2 would have
# emcc fetch a port of its own.
set(ENV{PKG_CONFIG_LIBDIR}
    "${SUDROVAN_WEB_SYSROOT}/lib/pkgconfig:${SUDROVAN_WEB_SYSROOT}/share/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")
find_package(PkgConfig REQUIRED)
set(SUDROVAN_WEB_MODULES sdl2 SDL2_mixer cairo pangocairo sqlite3 libxml-2.0 libjpeg CACHE STRING
    "The pkg-config modules of the libraries the browser build links")
pkg_check_modules(WEBDEPS REQUIRED ${SUDROVAN_WEB_MODULES})
# pixman built a second time with wasm SIMD, where its SSE2 compositing runs; browsers with SIMD
# get a second program linked with it, the others the first.
set(SUDROVAN_WEB_SIMD_PIXMAN "${SUDROVAN_WEB_SYSROOT}/simd/lib/libpixman-1.a")
set(SUDROVAN_WEB_LIBS)
set(SUDROVAN_WEB_LINK_FLAGS)
foreach(item IN LISTS WEBDEPS_STATIC_LDFLAGS)
  if(item MATCHES "^-l(.+)$")
    set(lib "${CMAKE_MATCH_1}")
    # Parts of Emscripten's own libc (m, pthread, dl, rt) need nothing.
    if(lib MATCHES "^(m|c|pthread|dl|rt)$")
      continue()
    endif()
    find_library(SUDROVAN_WEB_LIB_${lib} NAMES lib${lib}.a ${lib}
                 PATHS ${WEBDEPS_STATIC_LIBRARY_DIRS} "${SUDROVAN_WEB_SYSROOT}/lib"
                 NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
    if(SUDROVAN_WEB_LIB_${lib} AND lib STREQUAL "pixman-1" AND EXISTS "${SUDROVAN_WEB_SIMD_PIXMAN}")
      # Each program links the pixman built for it (see sudrovan-simd below).
      list(APPEND SUDROVAN_WEB_LIBS
           "$<IF:$<BOOL:$<TARGET_PROPERTY:SUDROVAN_WASM_SIMD>>,${SUDROVAN_WEB_SIMD_PIXMAN},${SUDROVAN_WEB_LIB_${lib}}>")
    elseif(SUDROVAN_WEB_LIB_${lib})
      list(APPEND SUDROVAN_WEB_LIBS "${SUDROVAN_WEB_LIB_${lib}}")
    else()
      message(WARNING "browser build: no static lib${lib}.a in the sysroot")
    endif()
  elseif(item MATCHES "\\.a$")
    list(APPEND SUDROVAN_WEB_LIBS "${item}")
  elseif(NOT item MATCHES "^-L" AND NOT item STREQUAL "-pthread")
    list(APPEND SUDROVAN_WEB_LINK_FLAGS "${item}")
  endif()
endforeach()
list(REMOVE_DUPLICATES SUDROVAN_WEB_LIBS)
add_library(WebDeps INTERFACE)
target_include_directories(WebDeps SYSTEM INTERFACE ${WEBDEPS_STATIC_INCLUDE_DIRS})
target_compile_options(WebDeps INTERFACE ${WEBDEPS_STATIC_CFLAGS_OTHER})
# Static libraries that call each other in circles are searched until nothing new is found.
target_link_libraries(WebDeps INTERFACE "-Wl,--start-group" ${SUDROVAN_WEB_LIBS} "-Wl,--end-group")
target_link_options(WebDeps INTERFACE ${SUDROVAN_WEB_LINK_FLAGS})
add_library(PkgConfig::DEPS ALIAS WebDeps)
# No threads: everything runs on the page's one thread (see runtime/core/Threads.h).
add_library(Threads::Threads INTERFACE IMPORTED)

add_subdirectory(src)
set(SUDROVAN_WEB_PROGRAMS sudrovan)
if(EXISTS "${SUDROVAN_WEB_SIMD_PIXMAN}")
  add_executable(sudrovan-simd "${PROJECT_SOURCE_DIR}/src/main.cpp")
  target_link_libraries(sudrovan-simd PRIVATE sudrovan_start)
  set_target_properties(sudrovan-simd PROPERTIES SUDROVAN_WASM_SIMD ON)
  target_link_options(sudrovan-simd PRIVATE -msimd128)
  list(APPEND SUDROVAN_WEB_PROGRAMS sudrovan-simd)
else()
  message(WARNING "browser build: no ${SUDROVAN_WEB_SIMD_PIXMAN}, so no SIMD program")
endif()

# --- the page
set(SUDROVAN_PAGE_DIR "${CMAKE_BINARY_DIR}/page")
set(SUDROVAN_PAGE_SOURCES "${PROJECT_SOURCE_DIR}/src/runtime/platform/browser/page")
file(MAKE_DIRECTORY "${SUDROVAN_PAGE_DIR}")
set_target_properties(${SUDROVAN_WEB_PROGRAMS} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${SUDROVAN_PAGE_DIR}"
                                                           SUFFIX ".js")

# What the page carries in its file system: the art, a few fonts and fontconfig's settings.
# Comic Neue is the game's face and small; DejaVu Sans only stands in for the characters it lacks
# (a policy page's text, say), so it comes cut to the scripts and signs such a page may hold:
# Latin, Greek, Cyrillic, punctuation, currency, letter-likes, arrows, the minus sign, shapes.
# Its hinting and layout tables stay, so every glyph it keeps draws as from the whole file.
set(SUDROVAN_WEB_FONT_FILES
    opentype/comic-neue/ComicNeue-Regular.otf opentype/comic-neue/ComicNeue-Bold.otf
    opentype/comic-neue/ComicNeue-Italic.otf opentype/comic-neue/ComicNeue-BoldItalic.otf
    truetype/dejavu/DejaVuSans.ttf truetype/dejavu/DejaVuSans-Bold.ttf)
set(SUDROVAN_WEB_CUT_FONTS DejaVuSans.ttf DejaVuSans-Bold.ttf)
set(SUDROVAN_WEB_FONT_UNICODES
    "U+0000-052F,U+1E00-1EFF,U+2000-21FF,U+2212,U+25A0-25FF,U+FB00-FB06,U+FFFD")
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(packed "${CMAKE_BINARY_DIR}/packed")
file(MAKE_DIRECTORY "${packed}/fonts" "${packed}/etc/fonts")
foreach(font IN LISTS SUDROVAN_WEB_FONT_FILES)
  set(from "${SUDROVAN_WEB_FONTS}/${font}")
  get_filename_component(name "${font}" NAME)
  set(to "${packed}/fonts/${name}")
  if(NOT EXISTS "${from}")
    message(FATAL_ERROR "browser build: no font ${from}")
  endif()
  if(NOT name IN_LIST SUDROVAN_WEB_CUT_FONTS)
    configure_file("${from}" "${to}" COPYONLY)
    continue()
  endif()
  # Cut again only when the font or the ranges change.
  set(stamp "${CMAKE_BINARY_DIR}/font-cuts/${name}.ranges")
  if(EXISTS "${to}" AND EXISTS "${stamp}" AND "${to}" IS_NEWER_THAN "${from}")
    file(READ "${stamp}" done)
    if(done STREQUAL SUDROVAN_WEB_FONT_UNICODES)
      continue()
    endif()
  endif()
  execute_process(
    COMMAND "${Python3_EXECUTABLE}" -m fontTools.subset "${from}" "--output-file=${to}"
            "--unicodes=${SUDROVAN_WEB_FONT_UNICODES}" "--layout-features=*" --glyph-names
            --notdef-outline "--name-IDs=*" "--name-languages=*" --drop-tables+=FFTM
    RESULT_VARIABLE cut ERROR_VARIABLE why)
  if(NOT cut EQUAL 0)
    message(FATAL_ERROR "browser build: cannot cut ${from} (python3-fonttools, which "
                        "scripts/web/toolchain.sh installs): ${why}")
  endif()
  file(WRITE "${stamp}" "${SUDROVAN_WEB_FONT_UNICODES}")
endforeach()
configure_file("${SUDROVAN_PAGE_SOURCES}/fonts.conf" "${packed}/etc/fonts/fonts.conf" COPYONLY)
file(GLOB_RECURSE SUDROVAN_ART_FILES CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/assets/*")

foreach(program IN LISTS SUDROVAN_WEB_PROGRAMS)
target_link_options(${program} PRIVATE
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB -sSTACK_SIZE=2MB
  -sENVIRONMENT=web -sEXIT_RUNTIME=0 -sINVOKE_RUN=0 -sWASM_BIGINT=1
  "-sEXPORTED_RUNTIME_METHODS=callMain,ccall,FS,ENV,HEAPU8,UTF8ToString"
  "-sEXPORTED_FUNCTIONS=_main,_malloc,_free"
  # What SDL's Web Audio back-end calls from its own JavaScript.
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=$autoResumeAudioContext,$dynCall"
  -lidbfs.js
  "--preload-file=${PROJECT_SOURCE_DIR}/assets@/assets"
  "--exclude-file=*/source/*" "--exclude-file=*.py" "--exclude-file=*.md"
  "--preload-file=${packed}/fonts@/fonts"
  "--preload-file=${packed}/etc/fonts/fonts.conf@/etc/fonts/fonts.conf")
endforeach()
if(TARGET sudrovan-simd)
  # Its files are sudrovan.data's bytes: the page loads that one for both programs.
  add_custom_command(TARGET sudrovan-simd POST_BUILD
                     COMMAND ${CMAKE_COMMAND} -E rm -f "${SUDROVAN_PAGE_DIR}/sudrovan-simd.data")
endif()
file(GLOB SUDROVAN_PACKED_FONTS "${packed}/fonts/*")
set_property(TARGET ${SUDROVAN_WEB_PROGRAMS} APPEND PROPERTY LINK_DEPENDS ${SUDROVAN_ART_FILES}
                                                         ${SUDROVAN_PACKED_FONTS})

# The page's own files beside the program.
set(SUDROVAN_PAGE_FILES index.html program.js page.js harness.js sw.js manifest.webmanifest)
foreach(f IN LISTS SUDROVAN_PAGE_FILES)
  configure_file("${SUDROVAN_PAGE_SOURCES}/${f}" "${SUDROVAN_PAGE_DIR}/${f}" COPYONLY)
endforeach()
configure_file("${PROJECT_SOURCE_DIR}/dist/sudrovan.svg" "${SUDROVAN_PAGE_DIR}/icon.svg" COPYONLY)
