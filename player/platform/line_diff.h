// A line diff of two texts, for telling what differs in a saved file.
#pragma once

#include <string>

// The lines that differ between `before` and `after`: the common lines at the
// start and the end are left out, and the rest is given as "-" lines of
// `before` and "+" lines of `after`, after a line "@@ line N" naming the first
// line that differs. "" when the texts are equal.
std::string lineDiff(const std::string& before, const std::string& after);
