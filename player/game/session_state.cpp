/*
 * Defines the one `session` object; each accessor upcasts it to a base-class reference without
 * copying, so writes through either route reach the same fields.
 */
#include "session_state.h"

SessionState session;

// Each area's part of the one record.
PlatformState& platformState() { return session; }
InputState& inputState() { return session; }
ConfigState& configState() { return session; }
ViewState& viewState() { return session; }
WorldState& worldState() { return session; }
ObjectState& objectState() { return session; }
AudioState& audioState() { return session; }
ActionState& actionState() { return session; }
