/*
 * Defines the one shared session record and exposes its platform part by reference.
 */
#include "session_state.h"

SessionState session;

PlatformState& platformState() { return session; }
