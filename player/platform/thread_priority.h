// Lowering the priority of a helper thread, so that the frames it shares a
// core with come first.
#pragma once

// Gives the calling thread the niceness `niceness` (POSIX: setpriority on the
// thread; Windows: a priority below normal for any niceness above 0).
void lowerThreadPriority(int niceness);
