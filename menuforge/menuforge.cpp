#include "menuforge.h"

#include "program_dir.h"

int runMenuforge(const char* argv0) {
    enterProgramDirectory(argv0);
    return 0;
}
