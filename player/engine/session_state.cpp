/*
 * Holds the one session object that the player's code shares.
 */
#include "session_state.h"

SessionState session;
