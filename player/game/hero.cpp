#include "hero.h"

#include "action_runner.h"
#include "input.h"
#include "object_catalogue.h"
#include "render.h"
#include "screens.h"
#include "session_state.h"

namespace {

// The cell next to (column, row) in direction `dir` (0 right, 1 down, 2 left, 3 up).
void neighbour(int dir, int& column, int& row) {
    switch (dir) {
        case 0: column += 1; break;
        case 1: row += 1; break;
        case 2: column -= 1; break;
        default: row -= 1; break;
    }
}

// Clears the three action flags.
void clearActionFlags() {
    session.inputUse = 0;
    session.inputMenu = 0;
    session.inputInventory = 0;
}

// Uses the object in front of the hero with the bare hand, unless a teleport runs.
void useFrontCell() {
    clearActionFlags();
    if (session.teleportState != -1) return;
    int column = session.heroX, row = session.heroY;
    neighbour(session.heroDir, column, row);
    session.useCellX = column;
    session.useCellY = row;
    if (session.currentZone.contains(column, row)) useObject(0);
}

// Performs the first trigger of the current zone that lies on (column, row).
void fireTrigger(int column, int row) {
    for (const Trigger& trigger : session.currentZone.triggers) {
        if (trigger.x == column && trigger.y == row) {
            // A copy: the action may reload the zone and its triggers.
            const std::string list = trigger.actionList;
            performActionList(list, -1, -1, std::nullopt);
            return;
        }
    }
}

// Turns toward `dir`, or steps there when already facing it and the cell is free.
void walk(int dir) {
    int column = session.heroX, row = session.heroY;
    neighbour(dir, column, row);
    if (session.heroDir == dir && isWalkable(column, row)) {
        session.useCellX = column;
        session.useCellY = row;
        useObject(-1);
    }
    if (isWalkable(column, row)) {
        if (session.heroDir == dir) {
            session.heroMoving = 1;
            updateLabel(column, row);
            fireTrigger(column, row);
        } else {
            session.turnDelay = kTurnDelayFrames;
        }
    }
    session.heroDir = dir;
}

}  // namespace

int isWalkable(int column, int row) {
    if (!session.currentZone.contains(column, row)) return 0;
    return objectFor(session.currentZone.cellAt(column, row)).walkable ? 1 : 0;
}

void handleInput() {
    pollInput();
    if (session.inputGameMenu) {
        clearActionFlags();
        session.inputGameMenu = 0;
        showGameMenu();
    }
    if (session.inputMenu) {
        clearActionFlags();
        showExitDialog();
    }
    if (session.inputInventory) {
        clearActionFlags();
        showInventory();
    }
    if (session.inputUse) useFrontCell();
    if (session.heroMoving == 1 || session.turnDelay != 0 || session.teleportState == -2) return;
    if (session.inputLeft) walk(2);
    if (session.inputRight) walk(0);
    if (session.inputUp) walk(3);
    if (session.inputDown) walk(1);
}
