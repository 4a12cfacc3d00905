// quon-player: plays a tile-based adventure game defined by the files of its folder.
#include "main_loop.h"

int main(int argc, char** argv) { runPlayer(argc, argv); }
