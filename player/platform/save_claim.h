// One player per game's save folder. The first player of a game holds the lock
// of its save folder (folder_lock.h) for as long as it plays. A second player
// started on the same game meanwhile says so once and plays on in a scratch
// copy of the save folder, removed at its end: it continues the saved game
// as the first one left it on the disk, clears and saves only the copy, and so
// never writes, clears or replaces a file of the first one.
#pragma once

// Takes the current game's save folder for this player (making it when
// missing): the lock held and a commit of the saved game that a kill cut short
// rolled back (save_journal.h), or, when another player holds it, one standard-error
// line and a debug line, and the save folder placed in a scratch copy (none at
// all when the copy cannot be made). Nothing when the game is not installed or
// nothing can be saved. A claim held before is let go first.
void claimSaveFolder();

// Lets go of the claim: the lock is released, a scratch copy removed, and the
// save folder is the user folder's again. Nothing when none is held.
void releaseSaveFolder();

// Tells whether another player holds the current game's save folder, so that
// this one saves nothing.
bool savesElsewhere();
