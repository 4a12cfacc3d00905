// Drawing the zone: the camera, the cells with animated objects, the hero, the
// margins and the description band.
#pragma once

#include "object_frames.h"

// Composes the visible cells (plus six rows below) and the hero on gameSurface,
// which it clears first: still cells come from the zone layer (zone_layer.h).
void drawZone();

// Composes the same picture as drawZone by clearing gameSurface and drawing
// every cell one by one; drawZone's way when no layer can be made.
void drawZoneDirect();

// Draws the hero picture for its facing and step frame.
void drawHero();

// Blackens the margins around a game area smaller than the surface.
void drawBorders();

// Places the camera for the hero's cell and the zone size, then updates the label.
void placeCamera();

// Moves the picture one pixel in heroDir: the zone scrolls or the hero sprite walks.
void stepCamera();

// Brings a hero sprite that left the area far enough back in from the other side.
void wrapHeroSprite();

// Renders the description of the cell or of a neighbour into labelSurface.
void updateLabel(int column, int row);

// Draws the description band at the bottom of gameSurface.
void drawLabel();
