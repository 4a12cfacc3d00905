// Marking the tests that need what only POSIX systems have (fork, /proc, file
// modes, mounts), so that the Windows build skips them with the reason.
#pragma once

#include <gtest/gtest.h>

// Skips the running test on Windows, saying which POSIX-only thing it needs;
// nothing elsewhere.
#ifdef _WIN32
#define SKIP_ON_WINDOWS(reason) GTEST_SKIP() << "skipped on Windows: needs " << reason
#else
#define SKIP_ON_WINDOWS(reason) static_cast<void>(0)
#endif
