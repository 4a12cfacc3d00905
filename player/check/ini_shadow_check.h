// Settings that never take effect because of what stands before them in the
// same file: a key given again in its group (the first counts), a comment
// glued to an unquoted value (it cuts the value), a block comment that never
// ends (it swallows the rest of the file).
#pragma once

#include "ini_check.h"

// Checks `file` for settings hidden by what comes before them.
void checkIniShadows(CheckContext& check, const IniFile& file);
