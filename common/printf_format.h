// The compiler's check of printf-style formats for functions of our own. On
// Windows the build takes mingw-w64's C99 printf (__USE_MINGW_ANSI_STDIO), so
// the formats are checked as GNU ones (%zu, %lld), not as msvcrt's.
#pragma once

#ifdef __MINGW32__
#define QUON_PRINTF_FORMAT(formatAt, firstAt) __attribute__((format(gnu_printf, formatAt, firstAt)))
#else
#define QUON_PRINTF_FORMAT(formatAt, firstAt) __attribute__((format(printf, formatAt, firstAt)))
#endif
