// The desktop build: no display controller and no hardware mixer to reach.
#include "platform.h"
#include "process_calls.h"

Platform systemPlatform() {
    Platform p;
    p.readDisplaySize = [](int&, int&) { return false; };
    p.mixerControl = [](unsigned long, int) { return false; };
    p.changeDirectory = systemChangeDirectory;
    p.replaceProcess = systemReplaceProcess;
    return p;
}
