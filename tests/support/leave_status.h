// The exit status of a player that is left normally, as the tests see it.
#pragma once

#include "build_config.h"

// 0 on the desktop; the handheld then starts its launcher, which is missing
// where the tests run, and ends with 1.
inline constexpr int kLeaveStatus = kHandheld ? 1 : 0;
