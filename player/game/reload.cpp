#include "reload.h"

#include "action_catalogue.h"
#include "game_check.h"
#include "log.h"
#include "object_catalogue.h"
#include "session_state.h"
#include "sound.h"
#include "zone_loader.h"

namespace {

// Tells whether an object entry was left undefined by the catalogue (or lies outside it).
bool undefinedObject(int id) {
    if (id < 0 || static_cast<size_t>(id) >= session.objects.size()) return true;
    const ObjectDef& object = session.objects[static_cast<size_t>(id)];
    return !object.name && !object.description && !object.image && object.uses.empty() && !object.walkable &&
           !object.ambientSound;
}

// Reports the hero's picture and the carried objects whose ids the objects in use do not define.
void reportMissingObjects() {
    if (undefinedObject(session.heroId)) {
        debugLog("reload: hero object %d is not defined in objects.xml: the hero is drawn as nothing",
                 session.heroId);
    }
    for (int slot = 0; slot < kInventorySlots && session.inventory[slot] != 0; ++slot) {
        const int id = session.inventory[slot];
        if (undefinedObject(id)) debugLog("reload: carried object %d is not defined in objects.xml", id);
    }
}

// Tells whether the world is between two frames' moves: the hero on a cell, no teleport under way.
bool atSafePoint() {
    return session.worldLoaded && !session.heroMoving && session.teleportState == -1 &&
           session.fadeInCounter == 0 && session.fadeOutCounter == 0;
}

}  // namespace

void runRequestedReload() {
    if (!session.reloadRequested || !atSafePoint()) return;
    session.reloadRequested = false;
    reloadGameFiles();
}

void reloadGameFiles() {
    debugLog("reload: reading objects.xml, actions.xml and zone %s again", session.currentZone.name.c_str());
    // Every sound is read again, so a changed sound file is heard.
    forgetCachedSounds();
    if (!reloadActionCatalogue()) debugLog("reload: actions.xml cannot be read: the actions in use stay");
    if (!reloadObjectCatalogue()) debugLog("reload: objects.xml cannot be read: the objects in use stay");
    reloadCurrentZone();
    if (!session.currentZone.contains(session.heroX, session.heroY)) {
        debugLog("reload: the hero's cell %d,%d lies outside zone %s", session.heroX, session.heroY,
                 session.currentZone.name.c_str());
    }
    reportMissingObjects();
    logGameCheck();
    debugLog("reload done");
}
