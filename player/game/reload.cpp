#include "reload.h"

#include "action_catalogue.h"
#include "data_message.h"
#include "game_check.h"
#include "log.h"
#include "object_catalogue.h"
#include "session_state.h"
#include "sound.h"
#include "text.h"
#include "xml_text.h"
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
    const DataPlace objects{"objects.xml"};
    if (undefinedObject(session.heroId)) {
        dataError(objects, formatText("after the reload, hero object %d is not defined: the hero is drawn as nothing",
                                      session.heroId));
    }
    for (int slot = 0; slot < kInventorySlots && session.inventory[slot] != 0; ++slot) {
        const int id = session.inventory[slot];
        if (undefinedObject(id)) dataError(objects, formatText("after the reload, carried object %d is not defined", id));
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
    if (!reloadActionCatalogue()) dataError(DataPlace{"actions.xml"}, "cannot be read: the reload keeps the actions in use");
    XmlParseError why;
    if (!reloadObjectCatalogue(&why)) {
        dataError(DataPlace{"objects.xml", why.line},
                  "cannot be read (" + why.message + "): the reload keeps the objects in use");
    }
    reloadCurrentZone();
    if (!session.currentZone.contains(session.heroX, session.heroY)) {
        dataWarning(DataPlace{"zones/" + session.currentZone.name + ".ini"},
                    formatText("after the reload, the hero's cell %d,%d lies outside the zone", session.heroX,
                               session.heroY));
    }
    reportMissingObjects();
    logGameCheck();
    debugLog("reload done");
}
