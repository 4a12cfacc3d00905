/*
 * Holds one set of calls, created unset on first use and shared by all callers.
 */
#include "menu_hooks.h"

MenuHooks& menuHooks() {
    static MenuHooks hooks;
    return hooks;
}
