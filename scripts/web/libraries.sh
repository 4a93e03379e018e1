#!/usr/bin/env bash
# Cross-compiles, with Debian's emcc inside the web toolchain's root, every library the game links,
# from Debian's source packages (`apt-get source`), as static libraries with their headers and .pc
# files in $CACHE/sysroot ($CACHE is ${SUDROVAN_WEB_CACHE:-$HOME/.cache/sudrovan-web}).
#
#   scripts/web/libraries.sh          makes the toolchain first when missing; a second run takes
#                                     well under a second
#   JOBS=N scripts/web/libraries.sh   compile jobs (default: all cores, at a lower priority)
#   scripts/web/libraries.sh NAME...  (re)builds only those, when their keys changed
#
# Each library is built once into the cache, keyed by its pinned version, its patches, its build
# step and the keys of the libraries it builds on; a change rebuilds that library and those above it
# only. Each library's log is $CACHE/logs/NAME.log; a failure names the library and shows the log's
# end. Runs the same from CI (CI=true, no standard input, as root).
#
# Versions: the ones the native (Debian 12) build links, where they work in wasm; the Debian 13
# versions where they do not. A version is the Debian upstream version: the newest Debian revision
# of it in the archive is taken, so security updates come in by themselves.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
cache=${SUDROVAN_WEB_CACHE:-$HOME/.cache/sudrovan-web}
sysroot=$cache/sysroot
patches=$here/patches

# The longest chain (GLib, then Pango) first, so that it starts at once.
# name       Debian source package  upstream version      where from, and why
VERSIONS="
libffi       libffi                3.4.8                  trixie: 3.4.4 has no wasm32 port
pcre2        pcre2                 10.42                  bookworm
zlib         zlib                  1.2.13.dfsg            bookworm
glib         glib2.0               2.84.4                 trixie: bookworm's 2.74 not tried in wasm yet
expat        expat                 2.5.0                  bookworm
freetype     freetype              2.12.1+dfsg            bookworm
fontconfig   fontconfig            2.14.1                 bookworm
pixman       pixman                0.44.0                 trixie: the mirror lacks part of bookworm's 0.42.2 source (its .diff.gz)
pixman_simd  pixman                0.44.0                 the same, with wasm SIMD: the second program's (its SSE2 compositing)
libpng       libpng1.6             1.6.39                 bookworm
cairo        cairo                 1.18.4                 trixie: 1.16 traps in wasm (spline callback signature)
fribidi      fribidi               1.0.8                  bookworm
harfbuzz     harfbuzz              6.0.0+dfsg             bookworm
pango        pango1.0              1.50.12+ds             bookworm
sdl2         libsdl2               2.26.5+dfsg            bookworm
sdl2_mixer   libsdl2-mixer         2.6.2+dfsg             bookworm
libjpeg      libjpeg-turbo         2.1.5                  bookworm (same upstream in trixie)
libxml2      libxml2               2.9.14+dfsg            bookworm
sqlite       sqlite3               3.40.1                 bookworm
"
# What each library is built against (its key includes theirs).
declare -A DEPS=(
  [libpng]="zlib" [freetype]="zlib" [fontconfig]="freetype expat"
  [glib]="libffi pcre2 zlib" [harfbuzz]="freetype"
  [cairo]="pixman libpng freetype fontconfig zlib"
  [pango]="glib fribidi harfbuzz cairo fontconfig freetype" [sdl2_mixer]="sdl2"
)
ORDER=$(awk 'NF{print $1}' <<<"$VERSIONS")
SCRIPT_VERSION=1
COMMON_CFLAGS="-O2"

field() { awk -v n="$1" -v f="$2" '$1==n{print $f}' <<<"$VERSIONS"; }

# ---------------------------------------------------------------------------------------------
# Keys and stamps (computed the same outside and inside the root).
declare -A KEY
compute_keys() {
  local name dep text
  for name in $ORDER; do
    text="$SCRIPT_VERSION $COMMON_CFLAGS $(field "$name" 2) $(field "$name" 3)
$(declare -f "build_$name" meson_build cmake_build configure_build link_by_path drop_threads locked)
$(cat "$patches/$name"-*.patch 2>/dev/null || true)"
    for dep in ${DEPS[$name]:-}; do text+=" ${KEY[$dep]}"; done
    KEY[$name]=$(sha256sum <<<"$text" | cut -c1-16)
  done
}
all_key() {
  local name text="$(declare -f finish_sysroot check_sysroot)"
  for name in $ORDER; do text+="$name=${KEY[$name]} "; done
  sha256sum <<<"$text" | cut -c1-16
}

# ---------------------------------------------------------------------------------------------
# Build steps, one per library; each runs in the library's unpacked, patched source folder with
# $B its build folder. Flags common to all are in the cross file and the environment.

meson_build() {
  meson setup "$B" . --cross-file "$cache/build/emscripten.cross" --prefix="$sysroot" --libdir=lib \
    --buildtype=release -Ddefault_library=static -Dwrap_mode=nodownload "$@"
  ninja -C "$B" -j "$JOBS"
  locked meson install -C "$B" --no-rebuild
}
cmake_build() {
  emcmake cmake -S "${CMAKE_SOURCE:-.}" -B "$B" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$sysroot" \
    -DCMAKE_INSTALL_LIBDIR=lib -DCMAKE_FIND_ROOT_PATH="$sysroot" -DCMAKE_PREFIX_PATH="$sysroot" \
    -DBUILD_SHARED_LIBS=OFF -DCMAKE_C_FLAGS="$COMMON_CFLAGS" -DCMAKE_CXX_FLAGS="$COMMON_CFLAGS" "$@"
  ninja -C "$B" -j "$JOBS"
  locked ninja -C "$B" install
}
configure_build() {
  # Some Debian sources come without the generated configure script.
  [ -x configure ] || autoreconf -fi
  mkdir -p "$B"
  (cd "$B" && emconfigure "$OLDPWD/configure" --prefix="$sysroot" --host=wasm32-unknown-emscripten \
    --enable-static --disable-shared "$@")
  emmake make -C "$B" -j "$JOBS"
  locked emmake make -C "$B" install
}
# emcc takes -lNAME for some names as a request for its own port, which it would download: the
# installed .pc files name their archives by path instead.
link_by_path() { # link_by_path PC-FILE LIB...
  local lib
  for lib in "${@:2}"; do locked sed -i "s|-l$lib\\b|\${libdir}/lib$lib.a|" "$sysroot/lib/pkgconfig/$1"; done
}

# Libraries build side by side: what they write into the sysroot is written one at a time.
locked() { flock "$sysroot/.lock" "$@"; }
# Meson's threads dependency also leaves a pthread pool size in the .pc files of those that ask for
# it: a page without threads has no pool.
finish_sysroot() {
  locked sed -i 's/ -sPTHREAD_POOL_SIZE=[0-9]*//g; s/ -pthread\b//g' "$sysroot"/lib/pkgconfig/*.pc
}
# The libraries used as the game uses them, in wasm under node: Pango markup, wrapping and a copy
# on cairo with the page's fonts through fontconfig, a JPEG, an SQLite table, an XML parse; SDL
# and SDL_mixer linked. A call through a wrong function type traps here, not first in the page.
check_sysroot() {
  set -e
  local dir=$cache/build/check
  rm -rf "$dir" && mkdir -p "$dir/fonts"
  cp /usr/share/fonts/opentype/comic-neue/ComicNeue-Regular.otf \
    /usr/share/fonts/opentype/comic-neue/ComicNeue-Bold.otf /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf "$dir/fonts/"
  cat >"$dir/fonts.conf" <<CONF
<?xml version="1.0"?>
<fontconfig><dir>$dir/fonts</dir><cachedir>$dir/fc-cache</cachedir></fontconfig>
CONF
  echo "Module.preRun = [() => { ENV.FONTCONFIG_FILE = '$dir/fonts.conf'; }];" >"$dir/pre.js"
  cat >"$dir/check.c" <<'C'
#include <SDL.h>
#include <SDL_mixer.h>
#include <jpeglib.h>
#include <libxml/parser.h>
#include <pango/pangocairo.h>
#include <sqlite3.h>
#include <stdio.h>
#include <stdlib.h>

static int fail(const char *what) { fprintf(stderr, "check: %s\n", what); return 1; }

int main(void) {
  cairo_surface_t *surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 320, 160);
  cairo_t *cr = cairo_create(surface);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  cairo_move_to(cr, 10, 150);
  cairo_curve_to(cr, 80, 0, 240, 0, 310, 150);
  cairo_stroke(cr);
  PangoLayout *layout = pango_cairo_create_layout(cr);
  PangoFontDescription *font = pango_font_description_from_string("Comic Neue Bold 20");
  pango_layout_set_font_description(layout, font);
  pango_layout_set_width(layout, 300 * PANGO_SCALE);
  pango_layout_set_markup(layout, "A <i>wrapped</i> <span foreground='red'>line</span> of text, long enough to wrap", -1);
  cairo_set_source_rgb(cr, 0, 0, 0);
  pango_cairo_show_layout(cr, layout);
  PangoLayout *copy = pango_layout_copy(layout);
  int lines = pango_layout_get_line_count(copy);
  g_object_unref(copy);
  g_object_unref(layout);
  pango_font_description_free(font);
  cairo_destroy(cr);
  if (lines < 2) return fail("Pango did not wrap");

  struct jpeg_compress_struct jpeg;
  struct jpeg_error_mgr jerr;
  unsigned char *out = NULL;
  unsigned long size = 0;
  jpeg.err = jpeg_std_error(&jerr);
  jpeg_create_compress(&jpeg);
  jpeg_mem_dest(&jpeg, &out, &size);
  jpeg.image_width = 320; jpeg.image_height = 160; jpeg.input_components = 4;
  jpeg.in_color_space = JCS_EXT_BGRX;
  jpeg_set_defaults(&jpeg);
  jpeg_set_quality(&jpeg, 100, TRUE);
  jpeg_start_compress(&jpeg, TRUE);
  cairo_surface_flush(surface);
  while (jpeg.next_scanline < jpeg.image_height) {
    JSAMPROW row = cairo_image_surface_get_data(surface) + jpeg.next_scanline * cairo_image_surface_get_stride(surface);
    jpeg_write_scanlines(&jpeg, &row, 1);
  }
  jpeg_finish_compress(&jpeg);
  jpeg_destroy_compress(&jpeg);
  free(out);
  cairo_surface_destroy(surface);
  if (size < 1000) return fail("no JPEG");

  sqlite3 *db = NULL;
  if (sqlite3_open(":memory:", &db) != SQLITE_OK ||
      sqlite3_exec(db, "CREATE TABLE kv(k TEXT PRIMARY KEY, v TEXT); INSERT INTO kv VALUES('a','b');", NULL, NULL, NULL) != SQLITE_OK)
    return fail("SQLite");
  sqlite3_close(db);

  xmlDocPtr doc = xmlReadMemory("<a><b>c</b></a>", 15, "check.xml", NULL, XML_PARSE_NONET);
  if (!doc) return fail("libxml2");
  xmlFreeDoc(doc);

  SDL_version sdl;
  SDL_GetVersion(&sdl);
  const SDL_version *mixer = Mix_Linked_Version();
  printf("check: Pango %d lines, JPEG %lu bytes, SDL %d.%d.%d, SDL_mixer %d.%d.%d\n", lines, size,
         sdl.major, sdl.minor, sdl.patch, mixer->major, mixer->minor, mixer->patch);
  return 0;
}
C
  # shellcheck disable=SC2046
  emcc -O2 "$dir/check.c" -o "$dir/check.js" $(pkg-config --cflags --static --libs \
    pangocairo sdl2 SDL2_mixer libjpeg sqlite3 libxml-2.0) -sNODERAWFS=1 -sALLOW_MEMORY_GROWTH=1 \
    --pre-js "$dir/pre.js"
  node "$dir/check.js"
  # Our C fast paths in pixman against its general path (PIXMAN_DISABLE=fast): the same bytes.
  cat >"$dir/fast-paths.c" <<'C'
#include <pixman.h>
#include <stdint.h>
#include <stdio.h>

static uint32_t next(void) { static uint32_t x = 12345; x ^= x << 13; x ^= x >> 17; x ^= x << 5; return x; }
static uint32_t premultiplied(void) {
  uint32_t a = next() % 4 == 0 ? (next() & 1) * 0xff : next() & 0xff;
  return a << 24 | (next() % (a + 1)) << 16 | (next() % (a + 1)) << 8 | next() % (a + 1);
}
static pixman_image_t *solid(uint32_t c) {
  pixman_color_t colour = {((c >> 16) & 0xff) * 257, ((c >> 8) & 0xff) * 257, (c & 0xff) * 257,
                           (c >> 24) * 257};
  return pixman_image_create_solid_fill(&colour);
}
int main(int argc, char **argv) {
  enum { W = 61, H = 37 };
  static uint32_t d[W * H], s[W * H];
  FILE *out = fopen(argv[1], "wb");
  for (int round = 0; round < 200; ++round) {
    const pixman_format_code_t format = round & 1 ? PIXMAN_x8r8g8b8 : PIXMAN_a8r8g8b8;
    for (int i = 0; i < W * H; ++i) { d[i] = premultiplied(); s[i] = premultiplied(); }
    pixman_image_t *dst = pixman_image_create_bits(format, W, H, d, W * 4);
    pixman_image_t *src = pixman_image_create_bits(PIXMAN_a8r8g8b8, W, H, s, W * 4);
    pixman_image_t *colour = solid(premultiplied()), *opacity = solid((next() & 0xff) << 24);
    if (round % 8 < 2)       /* a translucent colour over a picture */
      pixman_image_composite32(PIXMAN_OP_OVER, colour, NULL, dst, 0, 0, 0, 0, 3, 2, W - 5, H - 4);
    else if (round % 8 < 4)  /* a picture at a constant opacity */
      pixman_image_composite32(PIXMAN_OP_OVER, src, opacity, dst, 1, 1, 0, 0, 2, 3, W - 4, H - 5);
    else if (round % 8 < 6)  /* a picture over a picture */
      pixman_image_composite32(PIXMAN_OP_OVER, src, NULL, dst, 2, 1, 0, 0, 1, 3, W - 3, H - 4);
    else                     /* a picture added, a colour copied */
      pixman_image_composite32(round & 1 ? PIXMAN_OP_SRC : PIXMAN_OP_ADD, round & 1 ? colour : src,
                               NULL, dst, 1, 2, 0, 0, 3, 1, W - 4, H - 3);
    for (int i = 0; i < W * H; ++i) {
      const uint32_t v = format == PIXMAN_x8r8g8b8 ? d[i] & 0xffffff : d[i];
      fwrite(&v, 4, 1, out);
    }
    pixman_image_unref(dst); pixman_image_unref(src); pixman_image_unref(colour); pixman_image_unref(opacity);
  }
  return fclose(out) != 0;
}
C
  echo "Module.preRun = [() => { ENV.PIXMAN_DISABLE = process.env.PIXMAN_DISABLE || ''; }];" >"$dir/pixman-pre.js"
  # shellcheck disable=SC2046
  emcc -O2 "$dir/fast-paths.c" -o "$dir/fast-paths.js" $(pkg-config --cflags --static --libs pixman-1) \
    -sNODERAWFS=1 --pre-js "$dir/pixman-pre.js"
  node "$dir/fast-paths.js" "$dir/fast.bin"
  PIXMAN_DISABLE=fast node "$dir/fast-paths.js" "$dir/general.bin"
  cmp "$dir/fast.bin" "$dir/general.bin"
  echo "check: pixman's fast paths draw as its general path"
  # The SIMD build's SSE2 paths: the same bytes again, and its general path too.
  # shellcheck disable=SC2046
  emcc -O2 -msimd128 "$dir/fast-paths.c" -o "$dir/simd-paths.js" -I"$sysroot/simd/include/pixman-1" \
    "$sysroot/simd/lib/libpixman-1.a" -sNODERAWFS=1 --pre-js "$dir/pixman-pre.js"
  node "$dir/simd-paths.js" "$dir/simd.bin"
  PIXMAN_DISABLE="fast sse2" node "$dir/simd-paths.js" "$dir/simd-general.bin"
  cmp "$dir/simd.bin" "$dir/general.bin"
  cmp "$dir/simd-general.bin" "$dir/general.bin"
  echo "check: pixman's SSE2 paths in wasm SIMD draw as its general path"
}
# No library of the page asks its users for threads either.
drop_threads() {
  locked sed -i 's/ -pthread\b//g' "$sysroot"/lib/pkgconfig/*.pc
}

build_zlib() {
  mkdir -p "$B"
  (cd "$B" && emconfigure "$OLDPWD/configure" --prefix="$sysroot" --static)
  emmake make -C "$B" -j "$JOBS" libz.a
  locked emmake make -C "$B" install
}
build_libpng() {
  cmake_build -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
    -DPNG_HARDWARE_OPTIMIZATIONS=OFF -DZLIB_ROOT="$sysroot" -DZLIB_LIBRARY="$sysroot/lib/libz.a" \
    -DZLIB_INCLUDE_DIR="$sysroot/include"
}
build_pixman() {
  meson_build -Dtests=disabled -Ddemos=disabled -Dgtk=disabled -Dlibpng=disabled -Dopenmp=disabled \
    -Dgnu-inline-asm=disabled -Dmmx=disabled -Dsse2=disabled -Dssse3=disabled -Dvmx=disabled \
    -Darm-simd=disabled -Dneon=disabled -Dmips-dspr2=disabled -Dloongson-mmi=disabled
}
# Installed apart ($sysroot/simd): only the SIMD program links it, in place of the plain one. Its
# own patch only; SSE2 has the fast paths of the plain build's patch already.
build_pixman_simd() {
  meson setup "$B" . --cross-file "$cache/build/emscripten.cross" --prefix="$sysroot/simd" \
    --libdir=lib --buildtype=release -Ddefault_library=static -Dwrap_mode=nodownload \
    -Dc_args="$COMMON_CFLAGS -msimd128" -Dtests=disabled -Ddemos=disabled -Dgtk=disabled \
    -Dlibpng=disabled -Dopenmp=disabled -Dgnu-inline-asm=disabled -Dmmx=disabled -Dsse2=enabled \
    -Dssse3=disabled -Dvmx=disabled -Darm-simd=disabled -Dneon=disabled -Dmips-dspr2=disabled \
    -Dloongson-mmi=disabled
  ninja -C "$B" -j "$JOBS"
  locked meson install -C "$B" --no-rebuild
}
build_freetype() {
  meson_build -Dbrotli=disabled -Dbzip2=disabled -Dharfbuzz=disabled -Dpng=disabled -Dzlib=system \
    -Dmmap=disabled -Dtests=disabled
}
build_expat() {
  # Autotools, as Debian builds it: Debian's security fixes test XML_DTD by value, which only the
  # autotools configuration defines.
  cd expat
  ./buildconf.sh
  configure_build --without-xmlwf --without-examples --without-tests --without-docbook
}
build_fontconfig() {
  # Built for the page's configuration at the usual place, /etc/fonts; installed through a staging
  # folder so that the root's own /etc stays as it was.
  meson setup "$B" . --cross-file "$cache/build/emscripten.cross" --prefix="$sysroot" --libdir=lib \
    --buildtype=release -Ddefault_library=static -Dwrap_mode=nodownload --sysconfdir=/etc \
    --localstatedir=/var -Ddoc=disabled -Dtests=disabled -Dtools=disabled -Dcache-build=disabled \
    -Dnls=disabled -Ddefault-fonts-dirs=/usr/share/fonts -Dadditional-fonts-dirs=
  ninja -C "$B" -j "$JOBS"
  DESTDIR="$B/stage" meson install -C "$B" --no-rebuild
  locked cp -a "$B/stage$sysroot/." "$sysroot/"
  mkdir -p "$sysroot/etc" && cp -a "$B/stage/etc/." "$sysroot/etc/"
}
build_libffi() {
  configure_build --disable-docs --disable-multi-os-directory --disable-builddir
  # Debian's packaging drops -L from its .pc (its libdir is the system's).
  link_by_path libffi.pc ffi
}
build_pcre2() {
  cmake_build -DPCRE2_BUILD_PCRE2GREP=OFF -DPCRE2_BUILD_TESTS=OFF -DPCRE2_SUPPORT_JIT=OFF \
    -DBUILD_STATIC_LIBS=ON -DPCRE2_BUILD_PCRE2_8=ON -DPCRE2_BUILD_PCRE2_16=OFF -DPCRE2_BUILD_PCRE2_32=OFF
}
build_glib() {
  meson_build -Dtests=false -Dinstalled_tests=false -Dnls=disabled -Dintrospection=disabled \
    -Dselinux=disabled -Dxattr=false -Dlibmount=disabled -Dsysprof=disabled -Dman-pages=disabled \
    -Ddocumentation=false -Ddtrace=disabled -Dsystemtap=disabled -Dlibelf=disabled -Dglib_debug=disabled
}
build_fribidi() {
  meson_build -Ddocs=false
}
build_harfbuzz() {
  meson_build -Dglib=disabled -Dgobject=disabled -Dcairo=disabled -Dicu=disabled -Dgraphite=disabled \
    -Dfreetype=enabled -Dtests=disabled -Ddocs=disabled -Dbenchmark=disabled -Dintrospection=disabled
}
build_cairo() {
  meson_build -Dtests=disabled -Dxlib=disabled -Dxcb=disabled -Dquartz=disabled -Dtee=disabled \
    -Dpng=enabled -Dfreetype=enabled -Dfontconfig=enabled -Dglib=disabled -Dspectre=disabled \
    -Dsymbol-lookup=disabled -Dgtk_doc=false -Dlzo=disabled -Dzlib=enabled -Ddwrite=disabled
}
build_pango() {
  meson_build -Dintrospection=disabled -Dgtk_doc=false -Dinstall-tests=false -Dlibthai=disabled \
    -Dxft=disabled -Dfreetype=enabled -Dcairo=enabled -Dfontconfig=enabled -Dsysprof=disabled
}
build_libjpeg() {
  # Its own install directories take a relative libdir from the source folder: given in full.
  cmake_build -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_SIMD=OFF -DWITH_TURBOJPEG=OFF \
    -DWITH_JAVA=OFF -DWITH_JPEG8=OFF -DCMAKE_INSTALL_DOCDIR="$B/unused-doc" \
    -DCMAKE_INSTALL_LIBDIR="$sysroot/lib" -DCMAKE_INSTALL_BINDIR="$B/unused-bin" \
    -DCMAKE_INSTALL_MANDIR="$B/unused-man"
}
build_libxml2() {
  # Regenerated, as Debian's own build does (dh_autoreconf): its patches touch the Makefile.am files,
  # and its config.sub predates emscripten.
  autoreconf -fi
  # The game reads XML and HTML documents into trees, nothing more: the rest stays out of the page.
  configure_build --without-python --without-lzma --without-zlib --without-icu --without-threads \
    --without-http --without-ftp --without-debug --without-modules --without-xpath --without-xptr \
    --without-xinclude --without-schemas --without-schematron --without-catalog --without-c14n \
    --without-legacy --without-pattern --without-reader --without-writer
}
build_sqlite() {
  # The amalgamation is made with the root's native compiler and tclsh, then compiled by emcc alone:
  # one thread, no loadable extensions, and none of the parts the game's store never calls (full-text
  # search, JSON, UTF-16, shared cache, ...), which the page would otherwise download. Each of these
  # leaves the file format as it is.
  mkdir -p "$B/native"
  (cd "$B/native" && "$OLDPWD/configure" --disable-tcl >/dev/null && make -j "$JOBS" sqlite3.c)
  emcc $COMMON_CFLAGS -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_OMIT_JSON \
    -DSQLITE_OMIT_DEPRECATED -DSQLITE_OMIT_SHARED_CACHE -DSQLITE_OMIT_PROGRESS_CALLBACK \
    -DSQLITE_OMIT_UTF16 -DSQLITE_OMIT_COMPLETE -DSQLITE_OMIT_GET_TABLE -DSQLITE_OMIT_TCL_VARIABLE \
    -DSQLITE_DEFAULT_MEMSTATUS=0 -c "$B/native/sqlite3.c" -o "$B/sqlite3.o"
  emar rcs "$B/libsqlite3.a" "$B/sqlite3.o"
  locked install -m 644 "$B/libsqlite3.a" "$sysroot/lib/"
  locked install -m 644 "$B/native/sqlite3.h" "$B/native/sqlite3ext.h" "$sysroot/include/"
  local version
  version=$(field sqlite 3)
  cat >"$B/sqlite3.pc" <<PC
prefix=$sysroot
libdir=\${prefix}/lib
includedir=\${prefix}/include

Name: SQLite
Description: SQL database engine
Version: $version
Libs: -L\${libdir} -lsqlite3
Cflags: -I\${includedir}
PC
  locked install -m 644 "$B/sqlite3.pc" "$sysroot/lib/pkgconfig/"
}
build_sdl2() {
  # The page draws on its canvas and takes its input itself: SDL gives the sound only.
  cmake_build -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_PTHREADS=OFF -DSDL_THREADS=OFF \
    -DSDL_VIDEO=OFF -DSDL_RENDER=OFF -DSDL_JOYSTICK=OFF -DSDL_HAPTIC=OFF -DSDL_HIDAPI=OFF \
    -DSDL_SENSOR=OFF -DSDL_POWER=OFF
  # Its Libs name the library twice.
  link_by_path sdl2.pc SDL2main SDL2 SDL2
}
build_sdl2_mixer() {
  # The game makes its own sounds and hands them over raw: WAV only, no decoder libraries.
  cmake_build -DSDL2_DIR="$sysroot/lib/cmake/SDL2" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF \
    -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF \
    -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_WAVPACK=OFF \
    -DSDL2MIXER_WAVE=ON -DSDL2MIXER_DEPS_SHARED=OFF
  # Its build writes a .pc only for a shared library: this one names the archive by path.
  cat >"$B/SDL2_mixer.pc" <<PC
prefix=$sysroot
libdir=\${prefix}/lib
includedir=\${prefix}/include

Name: SDL2_mixer
Description: mixer library for Simple DirectMedia Layer
Version: $(field sdl2_mixer 3 | cut -d+ -f1)
Requires: sdl2 >= 2.0.9
Libs: \${libdir}/libSDL2_mixer.a
Cflags: -I\${includedir}/SDL2
PC
  locked install -m 644 "$B/SDL2_mixer.pc" "$sysroot/lib/pkgconfig/"
}

# ---------------------------------------------------------------------------------------------
# Outside the root: the fast path, else the toolchain, then this script again inside the root.
if [ -z "${SUDROVAN_WEB_IN_ROOT:-}" ]; then
  compute_keys
  if [ -f "$sysroot/.stamp" ] && [ "$(cat "$sysroot/.stamp")" = "$(all_key)" ]; then
    echo "libraries: ready in $sysroot"
    exit 0
  fi
  bash "$here/toolchain.sh"
  exec "$here/in-root.sh" env SUDROVAN_WEB_IN_ROOT=1 SUDROVAN_WEB_CACHE="$cache" \
    JOBS="${JOBS:-$(nproc)}" nice -n 10 bash "$here/libraries.sh" "$@"
fi

# ---------------------------------------------------------------------------------------------
# Inside the root.
compute_keys
JOBS=${JOBS:-$(nproc)}
mkdir -p "$cache/logs" "$cache/build" "$cache/src/dl" "$sysroot/lib/pkgconfig" "$sysroot/include" \
  "$sysroot/.keys"
export PKG_CONFIG_LIBDIR=$sysroot/lib/pkgconfig:$sysroot/share/pkgconfig
export PKG_CONFIG_PATH=""
export CFLAGS=$COMMON_CFLAGS CXXFLAGS=$COMMON_CFLAGS
export EM_PKG_CONFIG_LIBDIR=$PKG_CONFIG_LIBDIR EM_PKG_CONFIG_PATH=""

# Meson gives emcc -pthread for every library that asks for threads, which would make the
# page a threaded one (shared memory, cross-origin isolation): these wrappers drop it.
mkdir -p "$cache/build/bin"
for tool in emcc em++; do
  cat >"$cache/build/bin/$tool" <<WRAPPER
#!/bin/sh
for a do
  shift
  case "\$a" in -pthread | -sPTHREAD_POOL_SIZE=* | -sUSE_PTHREADS=1) ;; *) set -- "\$@" "\$a" ;; esac
done
exec /usr/bin/$tool "\$@"
WRAPPER
  chmod +x "$cache/build/bin/$tool"
done

cat >"$cache/build/emscripten.cross" <<CROSS
[binaries]
c = '$cache/build/bin/emcc'
cpp = '$cache/build/bin/em++'
ar = 'emar'
ranlib = 'emranlib'
strip = 'emstrip'
pkg-config = 'pkg-config'

[built-in options]
c_args = ['$COMMON_CFLAGS']
cpp_args = ['$COMMON_CFLAGS']

[properties]
pkg_config_libdir = '$PKG_CONFIG_LIBDIR'
needs_exe_wrapper = true

[host_machine]
system = 'emscripten'
cpu_family = 'wasm32'
cpu = 'wasm32'
endian = 'little'
CROSS

# The Debian revisions of the pinned upstream version, newest first.
candidate_versions() { # candidate_versions SOURCE-PACKAGE UPSTREAM
  apt-cache showsrc "$1" | awk '/^Version:/{print $2}' | sort -u | while read -r v; do
    case "${v#*:}" in "$2"-*) echo "$v" ;; esac
  done | sort -r -V
}

# Unpacks NAME's source, Debian's patches and then ours applied, into $cache/src/NAME. The newest
# revision whose files the mirror serves is taken (a security archive may list a source it lacks).
unpack() {
  local name=$1 pkg version dsc="" dir p
  pkg=$(field "$name" 2)
  for version in $(candidate_versions "$pkg" "$(field "$name" 3)"); do
    dsc=$cache/src/dl/${pkg}_${version#*:}.dsc
    [ -f "$dsc" ] && break
    (cd "$cache/src/dl" && apt-get source --download-only -q "$pkg=$version") && [ -f "$dsc" ] && break
    dsc=""
  done
  [ -n "$dsc" ] || { echo "no source of $pkg $(field "$name" 3) could be fetched"; return 1; }
  dir=$cache/src/$name
  rm -rf "$dir"
  dpkg-source --no-check -x "$dsc" "$dir"
  for p in "$patches/$name"-*.patch; do
    [ -f "$p" ] || continue
    echo "applying $(basename "$p")"
    patch -d "$dir" -p1 --forward --batch <"$p"
  done
  echo "$pkg $version" >"$dir/.debian-version"
}

# Named libraries only (for working on one): the rest are taken as they are.
only=" $* "
wanted() { [ "$only" = "  " ] || [[ "$only" == *" $1 "* ]]; }
done_already() { [ -f "$sysroot/.keys/$1" ] && [ "$(cat "$sysroot/.keys/$1")" = "${KEY[$1]}" ]; }

build_one() { # in the background: one library, its log, its marker
  local name=$1 t0
  t0=$(date +%s)
  B=$cache/build/$name
  rm -rf "$B" "$sysroot/.keys/$name"
  (
    set -e
    unpack "$name"
    cd "$cache/src/$name"
    "build_$name"
    drop_threads
  ) >"$cache/logs/$name.log" 2>&1 &
  # Waited for, not tested in place: set -e holds inside only so.
  wait $! || return 1
  echo "$name $(cat "$cache/src/$name/.debian-version")" >"$sysroot/.keys/$name.version"
  echo "${KEY[$name]}" >"$sysroot/.keys/$name"
  echo "libraries: $name done in $(($(date +%s) - t0)) s"
}

# Each library starts as soon as those it builds on are in; up to $PARALLEL at once (their
# configure steps run one check at a time, so several libraries keep the cores busy).
PARALLEL=${PARALLEL:-4}
started=$(date +%s)
declare -A running=() pending=()
for name in $ORDER; do wanted "$name" && ! done_already "$name" && pending[$name]=1; done
failed=""
while [ ${#pending[@]} -gt 0 ] || [ ${#running[@]} -gt 0 ]; do
  if [ -z "$failed" ]; then
    for name in $ORDER; do
      [ -n "${pending[$name]:-}" ] && [ ${#running[@]} -lt "$PARALLEL" ] || continue
      ready=1
      for dep in ${DEPS[$name]:-}; do
        if [ -n "${pending[$dep]:-}" ] || [ -n "${running[$dep]:-}" ]; then ready=""; fi
      done
      [ -n "$ready" ] || continue
      echo "libraries: building $name $(field "$name" 3) (log: $cache/logs/$name.log)"
      build_one "$name" &
      running[$name]=$!
      unset "pending[$name]"
    done
  else
    pending=()
  fi
  [ ${#running[@]} -gt 0 ] || break
  finished=""
  wait -n -p finished "${running[@]}" && rc=0 || rc=$?
  for name in "${!running[@]}"; do
    [ "${running[$name]}" = "$finished" ] || continue
    unset "running[$name]"
    if [ "$rc" -ne 0 ]; then
      echo "libraries: FAILED: $name (see $cache/logs/$name.log); its end:" >&2
      tail -30 "$cache/logs/$name.log" >&2
      failed="$failed $name"
    fi
  done
done
[ -z "$failed" ] || { echo "libraries: FAILED:$failed" >&2; exit 1; }
[ "$only" = "  " ] || { echo "libraries: built $*"; exit 0; }
finish_sysroot
check_sysroot >"$cache/logs/check.log" 2>&1 &
if ! wait $!; then
  echo "libraries: FAILED: the sysroot's check (see $cache/logs/check.log); its end:" >&2
  tail -30 "$cache/logs/check.log" >&2
  exit 1
fi
cat "$sysroot"/.keys/*.version >"$sysroot/VERSIONS"
all_key >"$sysroot/.stamp"
echo "libraries: ready in $sysroot ($(($(date +%s) - started)) s)"
