#include "platform.h"

// Built by systemPlatform() on the first call, then shared by reference.
Platform& platform() {
    static Platform active = systemPlatform();
    return active;
}
