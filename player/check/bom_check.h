// A UTF-8 byte-order mark at the start of a game file: the INI and map readers
// take its three bytes for text of the first line, the XML reader skips them.
#pragma once

#include <string>

#include "check_context.h"

// Tells whether `text` begins with a UTF-8 byte-order mark.
bool hasByteOrderMark(const std::string& text);

// Reports the mark at line 1 of `file`; `consequence` says what the player makes of it.
void reportByteOrderMark(CheckContext& check, const std::string& file, Severity severity,
                         const std::string& consequence);
