// A function of a shared library loaded by name (dlopen), bound to its slot.
#pragma once

#include <dlfcn.h>

// Looks up `name` in `library` into `slot`; false when it is not there.
template <typename Function>
bool bindSymbol(void* library, const char* name, Function& slot) {
    void* address = dlsym(library, name);
    if (!address) return false;
    slot = reinterpret_cast<Function>(address);
    return true;
}
