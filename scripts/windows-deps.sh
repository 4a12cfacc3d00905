#!/usr/bin/env bash
# Builds the libraries of the Windows player for 64-bit Windows
# (x86_64-w64-mingw32) with Debian's mingw-w64 cross compiler, from Debian
# 12's own source packages (scripts/debian-sources.sh fetches them), as DLLs
# with their import libraries: zlib, libpng, libjpeg-turbo, libogg, libvorbis
# (the floating-point decoder), FreeType, libxml2, SDL 1.2 (the windib and
# DirectX video drivers, waveout and DirectSound audio, the joystick, and the
# dummy and disk drivers for the tests), SDL_image (PNG and JPEG, for the
# tests), SDL_ttf, SDL_mixer (WAV and Ogg Vorbis), SDL_gfx; and GoogleTest, as
# static libraries, for the unit tests.
#
# The libraries are kept in ${XDG_CACHE_HOME:-~/.cache}/quon-player/
# windows-libs-KEY, KEY naming the source packages' versions, this recipe
# (with scripts/debian-sources.sh and the toolchain file) and the versions of
# the cross compiler's packages: a second run only checks them. The folder
# holds bin/ (the DLLs), include/, lib/ (import libraries, lib/pkgconfig/,
# lib/cmake/); cmake/toolchain-mingw64.cmake takes it as QUON_WINDOWS_PREFIX.
# With PREFIX, that name is made a symbolic link to the folder. QUON_JOBS,
# when set, is the number of parallel compilations (else one a core). The
# last line of output is the libraries' folder (or PREFIX).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
link=${1:+$(realpath -m "$1")}
jobs=${QUON_JOBS:-$(nproc)}

bash "$root/scripts/setup.sh" --windows
# shellcheck source=scripts/debian-sources.sh
source "$root/scripts/debian-sources.sh"

# The source packages, in the order they are built (each after those it uses).
windows_source_packages=(zlib libogg libvorbis libjpeg-turbo libpng1.6 freetype libxml2
                         libsdl1.2 sdl-image1.2 sdl-ttf2.0 sdl-mixer1.2 sdlgfx googletest)
windows_host=x86_64-w64-mingw32
# Debian's packages of the compiler, its runtime and headers, and binutils:
# their versions name the libraries' folder too.
windows_toolchain=(gcc-mingw-w64-x86-64-posix g++-mingw-w64-x86-64-posix mingw-w64-x86-64-dev binutils-mingw-w64-x86-64)
# The DLLs the prefix must hold once built.
windows_dlls=(zlib1 libogg-0 libvorbis-0 libvorbisfile-3 libjpeg-62 libpng16-16 libfreetype-6 libxml2-2
              SDL SDL_image SDL_ttf SDL_mixer libSDL_gfx-15)

# Runs an autoconf configure script for the target, DLLs only.
configure_shared() {
  ./configure --host=$windows_host --prefix="$prefix" --enable-shared --disable-static "$@"
}

# Configures, builds and installs a CMake project for the target, with the
# project's own toolchain file.
cmake_for_windows() {
  QUON_WINDOWS_PREFIX="$prefix" cmake -S . -B build -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-mingw64.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" "$@"
  cmake --build build -j "$jobs"
  cmake --install build
}

build_zlib() {
  # Debian's copy of zlib leaves out its makefile for Windows (win32/), and its
  # configure script sends MinGW there: zlib1.dll and libz.dll.a, the names
  # that makefile gives them, are made here, every function exported. No .pc
  # file either: made from the template.
  local parts=(adler32 compress crc32 deflate gzclose gzlib gzread gzwrite infback inffast inflate inftrees
               trees uncompr zutil)
  # shellcheck disable=SC2086
  $CC $CFLAGS -shared -o zlib1.dll "${parts[@]/%/.c}" -Wl,--out-implib,libz.dll.a
  install -m 755 zlib1.dll "$prefix/bin/"
  install -m 644 libz.dll.a "$prefix/lib/"
  install -m 644 zlib.h zconf.h "$prefix/include/"
  sed -e "s|@prefix@|$prefix|; s|@exec_prefix@|\${prefix}|; s|@libdir@|\${exec_prefix}/lib|" \
      -e "s|@sharedlibdir@|\${libdir}|; s|@includedir@|\${prefix}/include|" \
      -e "s|@VERSION@|$(sed -n 's/^#define ZLIB_VERSION "\(.*\)"/\1/p' zlib.h)|" zlib.pc.in \
      >"$prefix/lib/pkgconfig/zlib.pc"
}

build_libogg() {
  configure_shared
  make -j"$jobs"
  make install
}

build_libvorbis() {
  configure_shared --disable-docs --disable-examples --disable-oggtest
  make -j"$jobs"
  make install
}

build_libjpeg-turbo() {
  # The libjpeg 6.2 interface, as Debian's libjpeg62-turbo, with its SIMD code.
  # Its CMake files take a relative library folder as one in the sources.
  cmake_for_windows -DCMAKE_INSTALL_LIBDIR="$prefix/lib" -DENABLE_SHARED=ON -DENABLE_STATIC=OFF -DWITH_TURBOJPEG=OFF -DWITH_JAVA=OFF
}

build_libpng1.6() {
  CPPFLAGS="-I$prefix/include" LDFLAGS="-L$prefix/lib" configure_shared
  make -j"$jobs"
  make install
}

build_freetype() {
  # freetype-config: SDL_ttf's configure script asks it. The zlib built here,
  # not FreeType's own copy.
  configure_shared --enable-freetype-config --with-zlib=yes --without-bzip2 --without-png --without-harfbuzz \
    --without-brotli
  make -j"$jobs"
  make install
}

build_libxml2() {
  build_player_libxml2 configure_shared
}

build_libsdl1.2() {
  # Windows' GDI (windib) and DirectX video, waveout and DirectSound audio,
  # the joystick; the dummy video and the dummy and disk audio drivers for the
  # tests. Its main() keeps standard output and error as they are (no
  # stdout.txt), so that the tests' output reaches the console.
  refresh_config_scripts build-scripts
  configure_shared --disable-rpath --disable-stdio-redirect --disable-cdrom --disable-video-opengl \
    --enable-video-windib --enable-directx --enable-video-dummy --enable-diskaudio --enable-dummyaudio \
    --enable-joystick --disable-nasm
  if ! grep -q 'SDL_VIDEO_DRIVER_DDRAW 1' include/SDL_config.h ||
     ! grep -q 'SDL_AUDIO_DRIVER_DSOUND 1' include/SDL_config.h; then
    echo "SDL was configured without DirectX" >&2
    return 1
  fi
  make -j"$jobs"
  make install-bin install-hdrs install-lib install-data
  # Its headers rename main() to SDL_main, which SDL's own main() (libSDLmain)
  # calls: a program links that too, as sdl-config says, and Debian's sdl.pc
  # leaves it to static links only. The subsystem (sdl-config's -mwindows) is
  # left to each program: the tests write to the console.
  sed -i "s|^Libs: .*|Libs: -L\${libdir} -lmingw32 -lSDLmain -lSDL|" "$prefix/lib/pkgconfig/sdl.pc"
}

# The options every SDL add-on library is configured with.
configure_sdl_addon() {
  refresh_config_scripts .
  CPPFLAGS="-I$prefix/include" LDFLAGS="-L$prefix/lib" \
    configure_shared --with-sdl-prefix="$prefix" --disable-sdltest "$@"
}

build_sdl-image1.2() {
  # PNG and JPEG, linked (not loaded by name); nothing else (its Debian part,
  # with Debian's fixes to its other loaders, may be missing). Its check for
  # libjpeg links a main() that SDL's flags rename to SDL_main, without SDL's
  # own main(), and so always fails on Windows: the libjpeg built here is
  # taken as found.
  ac_cv_lib_jpeg_jpeg_CreateDecompress=yes configure_sdl_addon --disable-bmp --enable-png --enable-jpg --disable-png-shared --disable-jpg-shared \
    --disable-gif --disable-lbm --disable-pcx --disable-pnm --disable-tga --disable-tif --disable-xcf \
    --disable-xpm --disable-xv --disable-webp
  if ! grep -q -- '-DLOAD_JPG' Makefile || ! grep -q -- '-DLOAD_PNG' Makefile; then
    echo "SDL_image was configured without PNG or JPEG" >&2
    return 1
  fi
  make -j"$jobs" libSDL_image.la
  make install-libLTLIBRARIES install-libSDL_imageincludeHEADERS install-pkgconfigDATA
}

build_sdl-ttf2.0() {
  configure_sdl_addon --with-freetype-prefix="$prefix"
  make -j"$jobs" libSDL_ttf.la
  make install-libLTLIBRARIES install-libSDL_ttfincludeHEADERS install-pkgconfigDATA
}

build_sdl-mixer1.2() {
  # WAV and Ogg Vorbis (libvorbisfile, linked), nothing else.
  configure_sdl_addon --enable-music-wave --enable-music-ogg --disable-music-ogg-shared --disable-music-cmd \
    --disable-music-mod --disable-music-mod-modplug --disable-music-midi --disable-music-flac \
    --disable-music-mp3 --disable-music-mp3-mad-gpl --disable-smpegtest
  grep -q -- '-DOGG_MUSIC' Makefile || { echo "SDL_mixer was configured without Ogg Vorbis" >&2; return 1; }
  make build
  make -j"$jobs" build/libSDL_mixer.la
  make install-hdrs install-lib
}

build_sdlgfx() {
  # libtool makes a DLL only of a library that says it leaves no symbol
  # undefined, which SDL_gfx's makefile does not.
  configure_sdl_addon --disable-mmx
  make -j"$jobs" LDFLAGS="-L$prefix/lib -no-undefined"
  make install
}

build_googletest() {
  # Static libraries: the tests link them whole. Windows' own threads.
  cmake_for_windows -DBUILD_SHARED_LIBS=OFF -Dgtest_disable_pthreads=ON
}

# Leaves only what a build for the target uses: the DLLs, headers, import
# libraries, and .pc and CMake files that find their folder from their own
# place (libjpeg-turbo's CMake files name it: they go, FindJPEG needs none).
# Checks that every DLL is there, that none needs the compiler's DLLs, and
# that nothing names the folder.
tidy_windows_prefix() {
  local dll
  find "${prefix:?}/bin" ! -type d ! -name '*.dll' -delete
  rm -rf "$prefix/share" "$prefix/lib/cmake/libjpeg-turbo"
  rm -f "$prefix"/lib/*.la
  sed -i "s|^prefix=.*|prefix=\${pcfiledir}/../..|; s|$prefix|\${prefix}|g" "$prefix"/lib/pkgconfig/*.pc
  for dll in "${windows_dlls[@]}"; do
    [ -f "$prefix/bin/$dll.dll" ] || { echo "$dll.dll was not built" >&2; return 1; }
  done
  for dll in "$prefix"/bin/*.dll; do
    if $windows_host-objdump -p "$dll" | grep -Ei 'DLL Name: (libgcc|libstdc|libwinpthread)'; then
      echo "$(basename "$dll") needs the compiler's own DLLs" >&2
      return 1
    fi
  done
  if grep -rlI -- "$prefix" "$prefix" >&2; then
    echo "these files name the folder the libraries were built in" >&2
    return 1
  fi
}

build_windows_libs() {
  local sources=$1 jobs=$2 prefix=$3 work=$4
  export CC=$windows_host-gcc-posix CXX=$windows_host-g++-posix AR=$windows_host-ar
  export RANLIB=$windows_host-ranlib STRIP=$windows_host-strip RC=$windows_host-windres
  export WINDRES=$windows_host-windres CFLAGS="-O2" CXXFLAGS="-O2"
  # pkg-config sees only the libraries built here.
  export PKG_CONFIG_LIBDIR="$prefix/lib/pkgconfig" PKG_CONFIG_PATH="" PKG_CONFIG_SYSROOT_DIR=""
  mkdir -p "$prefix/bin"
  build_source_packages "$sources" "$prefix" "$work" "$jobs" "Windows" "${windows_source_packages[@]}"
  tidy_windows_prefix
}

cache=${XDG_CACHE_HOME:-$HOME/.cache}/quon-player
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

debian_libs "$cache" windows Windows "$scratch" \
  "$(cat "$root/scripts/windows-deps.sh" "$root/cmake/toolchain-mingw64.cmake"
     dpkg-query -W -f='${Package} ${Version}\n' "${windows_toolchain[@]}")" \
  build_windows_libs "$jobs" "${windows_source_packages[@]}"

if [ -n "$link" ]; then
  if [ -e "$link" ] && [ ! -L "$link" ]; then
    echo "$link is there and is not a symbolic link: left as it is" >&2
    exit 1
  fi
  mkdir -p "$(dirname "$link")"
  ln -sfn "$libs" "$link"
  echo "$link"
else
  echo "$libs"
fi
