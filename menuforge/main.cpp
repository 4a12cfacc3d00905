// menuforge: writes the selector game that lists the installed games.
#include "menuforge.h"

int main(int argc, char** argv) { return runMenuforge(argc, argv); }
