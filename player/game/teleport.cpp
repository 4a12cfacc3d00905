/*
 * Only records the request in the session; no zone loads here.
 */
#include "teleport.h"

#include "session_state.h"

void requestTeleport(const std::string& zone, int x, int y, int dir, const std::optional<std::string>& afterAction) {
    session.fadeOutCounter = 1;
    session.fadeInCounter = 0;
    session.teleportState = 1;
    session.teleportZone = zone;
    session.teleportX = x;
    session.teleportY = y;
    session.teleportDir = dir;
    // Assigned even when empty, so a replaced request's action cannot linger.
    session.afterTeleportAction = afterAction;
}
