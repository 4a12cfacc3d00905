/*
 * Failed labels gather in the shared platform state; taking them swaps in an empty list, so each
 * entry is handed out once.
 */
#include "later_writes.h"

#include <utility>

#include "pending_save.h"
#include "platform_state.h"

void finishLaterWrites() {
    commitPendingSave();
}

void tellFailedLaterWrite(const std::string& label) {
    platformState().failedSaveWrites.push_back(label);
}

std::vector<std::string> takeFailedLaterWrites() {
    return std::exchange(platformState().failedSaveWrites, {});
}
