#include "frame.h"

#include "action_runner.h"
#include "hardware_volume.h"
#include "hero.h"
#include "present.h"
#include "reload.h"
#include "render.h"
#include "session_state.h"
#include "sitting.h"
#include "sound.h"
#include "zone_loader.h"

namespace {

// Steps in a walk from one cell to the next.
constexpr int kStepFrames = 16;

// Advances a running step by one pixel.
void advanceStep() {
    if (!session.heroMoving) return;
    session.stepFrame += 1;
    if (session.stepFrame == kStepFrames) session.stepFrame = 0;
    stepCamera();
}

// Moves the hero into the next cell once the sixteen frames of its step are done.
void finishStep() {
    if (!session.heroMoving || session.stepFrame != 0) return;
    switch (session.heroDir) {
        case 0: session.heroX += 1; break;
        case 1: session.heroY += 1; break;
        case 2: session.heroX -= 1; break;
        default: session.heroY -= 1; break;
    }
    session.heroMoving = 0;
    updateAmbientPositions();
}

// Counts the fades on; the end of the fade-in runs the teleport's follow-up action.
void advanceFades() {
    if (session.fadeOutCounter != 0) session.fadeOutCounter += 1;
    if (session.fadeInCounter == 0) return;
    session.fadeInCounter += 1;
    if (session.fadeInCounter != 16) return;
    session.fadeInCounter = 0;
    session.teleportState = -1;
    if (!session.afterTeleportAction) return;
    // Taken out before it runs, so a teleport it starts keeps its own follow-up.
    const std::string action = std::move(*session.afterTeleportAction);
    session.afterTeleportAction.reset();
    performActionList(action, -1, -1, std::nullopt);
}

// At the darkest frame of a fade-out: show it once more and load the target zone.
void loadTeleportTarget() {
    if (session.fadeOutCounter != 17 || session.teleportState < 0) return;
    session.fadeOutCounter = 0;
    presentFrame(1);
    const std::string zone = session.teleportZone;
    loadZone(zone, session.teleportX, session.teleportY, session.teleportDir + 1);
    session.fadeInCounter = 1;
    session.teleportState = -2;
}

}  // namespace

void composeGameFrame() {
    drawZone();
    drawBorders();
    const int alpha = teleportOverlayAlpha();
    if (alpha >= 0 && session.fadeSurface) {
        SDL_SetAlpha(session.fadeSurface.get(), SDL_SRCALPHA, static_cast<Uint8>(alpha));
        SDL_BlitSurface(session.fadeSurface.get(), nullptr, session.gameSurface.get(), nullptr);
    }
    if (session.labelSurface) drawLabel();
}

int teleportOverlayAlpha() {
    if (session.teleportState >= 0) return (16 * session.fadeOutCounter - 1) & 255;
    if (session.teleportState == -2) return (16 * (16 - session.fadeInCounter) - 1) & 255;
    return -1;
}

void runFrame() {
    sittingBeginFrame();
    // The one place a reload asked for by the reload key happens: between two
    // frames, before this frame reads its input.
    runRequestedReload();
    reloadZoneOfFailedSave();
    handleInput();
    advanceStep();
    wrapHeroSprite();
    composeGameFrame();
    finishStep();
    advanceFades();
    if (session.volumeBarFrames > 0) {
        session.volumeBarFrames -= 1;
        drawVolumeBar();
    }
    if (session.turnDelay != 0) session.turnDelay -= 1;
    if (session.fadeInCounter != 2) presentFrame(1);
    loadTeleportTarget();
    runDelayedActions();
    sittingEndFrame(session.gameSurface.get());
}
