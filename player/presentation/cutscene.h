// Full-screen cutscene pictures with their transitions.
#pragma once

#include <optional>
#include <string>

// Shows the picture "cutscenes/<image>" with a transition, then pauses for
// `duration` seconds or, with "user", until a key is pressed.
void playCutscene(const std::optional<std::string>& image, const std::optional<std::string>& transition,
                  const std::optional<std::string>& duration, const std::optional<std::string>& allowSkip);
