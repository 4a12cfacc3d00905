/*
 * Puts the calling thread below normal priority for positive niceness.
 */
#include "thread_priority.h"

#include <windows.h>

void lowerThreadPriority(int niceness) {
    if (niceness > 0) SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_BELOW_NORMAL);
}
