// The full-screen picture machinery shared by cutscenes and the logo screen:
// fitting a picture to the screen, composing it on black, the named
// transitions and the two fades.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <SDL.h>

#include "sdl_handles.h"

// Scales a picture to gameSurface's size (zoom when it fits, box-shrink then
// zoom when it is larger); consumes the picture. Null when scaling fails.
SurfacePtr fitPicture(SurfacePtr picture);

// Centres a fitted picture on a black frame of gameSurface's size in the display
// format; consumes the picture. Null when a surface can't be made.
SurfacePtr composeFrame(SurfacePtr fitted);

// Fits and composes a decoded picture; consumes it. Null on failure.
SurfacePtr frameFromPicture(SurfacePtr picture);

// The names of the transitions, in the order the checker lists them.
const std::vector<std::string>& transitionNames();

// Tells whether `name` is one of the named transitions (compared exactly).
bool isKnownTransition(const std::string& name);

// Brings `frame` onto gameSurface with the named transition; an unknown or
// absent name copies it at once and presents one frame.
void runTransition(const std::optional<std::string>& name, SDL_Surface* frame);

// Direction 1 fades `source` out to black on `target`, 0 fades it in from
// black, over `seconds` of the game clock, one step per frame of the frame
// timer; `source` may be `target` itself.
void fadeScreen(SDL_Surface* target, SDL_Surface* source, int seconds, int direction);

// Blends from `from` to `to` on `target` over `seconds`, one step per frame of the frame timer.
void crossFade(SDL_Surface* target, SDL_Surface* from, SDL_Surface* to, int seconds);

// The pause length in milliseconds for a timed duration text: absent, negative or
// not a number gives 0, anything above ten minutes is held to ten minutes.
Uint32 pauseMilliseconds(const std::optional<std::string>& duration);

// The longest timed pause a cutscene may ask for.
inline constexpr Uint32 kLongestPauseMs = 10u * 60u * 1000u;

// Called after every frame this module presents (empty by default); lets tests
// count and inspect the frames of a transition.
std::function<void()>& frameObserver();
