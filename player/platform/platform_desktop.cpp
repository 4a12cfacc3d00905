// The desktop build: no display controller and no hardware mixer to reach.
#include "platform.h"
#include "platform_posix.h"

Platform systemPlatform() {
    Platform p;
    p.readDisplaySize = [](int&, int&) { return false; };
    p.mixerControl = [](unsigned long, int) { return false; };
    p.changeDirectory = posixChangeDirectory;
    p.replaceProcess = posixReplaceProcess;
    return p;
}
