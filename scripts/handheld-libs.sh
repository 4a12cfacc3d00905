# shellcheck shell=bash
# Builds the libraries of the handheld archive for 32-bit ARM (ARMv5TE,
# soft-float EABI, Debian's armel), static only, from Debian 12's source
# packages with the helpers of scripts/debian-sources.sh. Sourced by
# scripts/handheld.sh, which hashes both files into the name of the folder the
# libraries are cached in: a change here builds them again.
#
# build_handheld_libs SOURCES JOBS PREFIX WORK
#   SOURCES  the folder that holds the source packages (their .dsc files)
#   JOBS     the number of parallel compilations
#   PREFIX   the folder the libraries are installed into (include/, lib/,
#            lib/pkgconfig/); it is renamed afterwards, so nothing in it may
#            name it (the .pc files name their own folder)
#   WORK     a scratch folder for the unpacked sources and the build logs
# and $source_dscs, when set, names the .dsc file to take of each package;
# $root is the project's folder (its toolchain file builds libjpeg-turbo).

# The source packages, in the order they are built (each after those it uses).
handheld_source_packages=(zlib libogg libjpeg-turbo libxml2 freetype libpng1.6 libvorbisidec
                          libsdl1.2 sdl-ttf2.0 sdl-mixer1.2 sdlgfx)

handheld_host=arm-linux-gnueabi
handheld_cflags="-O2 -march=armv5te -mfloat-abi=soft"

# Runs an autoconf configure script for the target, static libraries only.
configure_static() {
  ./configure --host=$handheld_host --prefix="$prefix" --disable-shared --enable-static "$@"
}

build_zlib() {
  CHOST=$handheld_host ./configure --static --prefix="$prefix"
  make -j"$jobs" libz.a
  make install
}

build_libogg() {
  configure_static
  make -j"$jobs" -C src
  make -C src install
  make -C include install
  make install-pkgconfigDATA
}

build_libjpeg-turbo() {
  # The libjpeg 6.2 interface, as Debian's libjpeg62-turbo; no SIMD on ARMv5TE.
  QUON_TARGET_PREFIX="$prefix" cmake -S . -B build -DCMAKE_TOOLCHAIN_FILE="${root:?}/cmake/toolchain-armel.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_INSTALL_LIBDIR=lib \
    -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_TURBOJPEG=OFF -DWITH_SIMD=OFF -DWITH_JAVA=OFF
  cmake --build build -j "$jobs" --target jpeg-static
  install -D -m 644 build/libjpeg.a "$prefix/lib/libjpeg.a"
  install -m 644 jerror.h jmorecfg.h jpeglib.h build/jconfig.h "$prefix/include/"
  install -D -m 644 build/pkgscripts/libjpeg.pc "$prefix/lib/pkgconfig/libjpeg.pc"
}

build_libxml2() {
  build_player_libxml2 configure_static
}

build_freetype() {
  # freetype-config: SDL_ttf's configure script asks it. The zlib built here,
  # not FreeType's own copy, whose functions would clash with it.
  configure_static --enable-freetype-config --with-zlib=yes --without-bzip2 --without-png --without-harfbuzz --without-brotli
  make -j"$jobs"
  make install
}

build_libpng1.6() {
  CPPFLAGS="-I$prefix/include" LDFLAGS="-L$prefix/lib" configure_static --enable-arm-neon=no
  make -j"$jobs"
  make install
}

build_libvorbisidec() {
  # Tremor, the integer-only Vorbis decoder, with its ARM assembler. Its
  # package carries no configure script: it is made here.
  autoreconf -fi
  configure_static
  make -j"$jobs"
  make install
}

build_libsdl1.2() {
  # The framebuffer console, OSS (/dev/dsp) and Linux's joystick devices; the
  # dummy video and audio drivers for the tests. Nothing of X11 or the sound
  # servers, nothing loaded by name.
  refresh_config_scripts build-scripts
  configure_static --disable-rpath --disable-sdl-dlopen --disable-loadso --disable-cdrom \
    --enable-video-fbcon --enable-video-dummy --enable-oss --enable-dummyaudio --enable-joystick \
    --disable-video-x11 --disable-dga --disable-video-dga --disable-video-directfb --disable-video-ggi \
    --disable-video-svga --disable-video-aalib --disable-video-caca --disable-video-opengl \
    --disable-video-nanox --disable-video-photon --disable-video-qtopia --disable-video-picogui \
    --disable-video-ps2gs --disable-video-ps3 --disable-video-vgl --disable-video-wscons \
    --disable-input-tslib --disable-alsa --disable-esd --disable-pulseaudio --disable-arts --disable-nas \
    --disable-diskaudio --disable-pth --disable-nasm --disable-assembly
  make -j"$jobs"
  make install-bin install-hdrs install-lib install-data
}

# The options every SDL add-on library is configured with.
configure_sdl_addon() {
  refresh_config_scripts .
  CPPFLAGS="-I$prefix/include" LDFLAGS="-L$prefix/lib" \
    configure_static --with-sdl-prefix="$prefix" --disable-sdltest "$@"
}

build_sdl-ttf2.0() {
  configure_sdl_addon --with-freetype-prefix="$prefix"
  make -j"$jobs" libSDL_ttf.la
  make install-libLTLIBRARIES install-libSDL_ttfincludeHEADERS install-pkgconfigDATA
  # Its .pc file does not say that it needs FreeType.
  echo "Requires.private: freetype2" >>"$prefix/lib/pkgconfig/SDL_ttf.pc"
}

build_sdl-mixer1.2() {
  # WAV and Ogg Vorbis through Tremor, nothing else. The check for Tremor
  # links it, which needs the Ogg library beside it.
  LIBS="-logg" configure_sdl_addon --enable-music-wave --enable-music-ogg --enable-music-ogg-tremor \
    --disable-music-ogg-shared --disable-music-cmd --disable-music-mod --disable-music-mod-modplug \
    --disable-music-midi --disable-music-flac --disable-music-mp3 --disable-music-mp3-mad-gpl \
    --disable-smpegtest
  grep -q -- '-DOGG_USE_TREMOR' Makefile || { echo "SDL_mixer was configured without Tremor" >&2; return 1; }
  make build
  make -j"$jobs" build/libSDL_mixer.la
  make install-hdrs install-lib
  # Its .pc file does not say that it needs Tremor.
  echo "Requires.private: vorbisidec" >>"$prefix/lib/pkgconfig/SDL_mixer.pc"
}

build_sdlgfx() {
  configure_sdl_addon --disable-mmx
  make -j"$jobs"
  make install
  echo "Libs.private: -lm" >>"$prefix/lib/pkgconfig/SDL_gfx.pc"
}

# Leaves only what a build for the target uses: headers, archives and .pc
# files that find their folder from their own place.
tidy_prefix() {
  rm -rf "${prefix:?}/bin" "$prefix/share" "$prefix/lib/cmake"
  rm -f "$prefix"/lib/*.la
  sed -i "s|^prefix=.*|prefix=\${pcfiledir}/../..|; s|$prefix|\${prefix}|g" "$prefix"/lib/pkgconfig/*.pc
}

build_handheld_libs() {
  local sources=$1 jobs=$2 prefix=$3 work=$4
  export CC=$handheld_host-gcc CXX=$handheld_host-g++ AR=$handheld_host-ar RANLIB=$handheld_host-ranlib
  export STRIP=$handheld_host-strip CFLAGS="$handheld_cflags" CXXFLAGS="$handheld_cflags"
  # pkg-config sees only the libraries built here.
  export PKG_CONFIG_LIBDIR="$prefix/lib/pkgconfig" PKG_CONFIG_PATH="" PKG_CONFIG_SYSROOT_DIR=""
  build_source_packages "$sources" "$prefix" "$work" "$jobs" "the handheld" "${handheld_source_packages[@]}"
  tidy_prefix
}
