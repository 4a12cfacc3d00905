/*
 * Uses gettid because Linux keeps a separate niceness per thread.
 */
#include "thread_priority.h"

#include <sys/resource.h>
#include <unistd.h>

void lowerThreadPriority(int niceness) {
    setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), niceness);
}
