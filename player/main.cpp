// quon-player: plays a tile-based adventure game defined by the files of its folder.
// SDL.h names main SDL_main on Windows, where SDL's own WinMain starts it.
#include <SDL.h>

#include "main_loop.h"

int main(int argc, char** argv) { runPlayer(argc, argv); }
