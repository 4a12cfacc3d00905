// Reading the game's files again while playing (the reload key, F5, with
// "-debug", on the desktop): "objects.xml", "actions.xml" and the current zone,
// so an author sees an edit at once. The hero keeps his cell, facing and
// picture id, and the inventory and the delayed actions stay as they are.
#pragma once

// Carries out a reload the reload key asked for (reloadRequested) once the
// frame is at a safe point: the hero stands on a cell and no teleport fades.
// Until then the request waits.
void runRequestedReload();

// Reads "objects.xml", "actions.xml" and the current zone (its saved map when
// there is one) again and writes the game's check report to the debug log. A
// catalogue that cannot be read keeps the one in use; ids of the hero and the
// inventory that the new objects do not define are reported, and kept.
void reloadGameFiles();
