// The start-up steps that answer the command line before anything opens:
// help and version, options the player does not know, a game that is not there.
#pragma once

// Prints the help text or the version and ends with status 0 when asked for.
void answerInformationOptions();

// Writes one standard-error line for each argument that is no known option.
void reportUnknownArguments();

// Ends with status 1, and one standard-error line, when "-game" names a folder
// name that is allowed but holds no "game.ini".
void requireGameFolder();

// Marks, for the player that replaces this process, that this sitting has shown the logo.
void markLogoShown();

// Tells whether the player that this process replaced already showed the logo,
// and clears the mark so that no later program sees it.
bool takeLogoShown();

// Marks, or unmarks, for the player that replaces this process that it is
// started from the selector (directly or through a game started from it).
void markStartedFromSelector(bool fromSelector);

// Tells whether this player was started from the selector, and clears the mark
// so that no later program sees it.
bool takeStartedFromSelector();
