/*
 * Formats a finding about a data file as one line and sends it to the debug log.
 */
#include "data_message.h"

#include "log.h"
#include "text.h"

std::string dataMessage(const DataPlace& place, DataSeverity severity, const std::string& message) {
    std::string where = place.file;
    if (place.line > 0) where += formatText(":%d", place.line);
    const char* kind = severity == DataSeverity::Error ? "error" : "warning";
    std::string text = where + ": " + kind + ": ";
    if (place.action >= 0) text += formatText("action %d: ", place.action);
    return text + message;
}

void dataError(const DataPlace& place, const std::string& message) {
    debugLog("%s", dataMessage(place, DataSeverity::Error, message).c_str());
}

void dataWarning(const DataPlace& place, const std::string& message) {
    debugLog("%s", dataMessage(place, DataSeverity::Warning, message).c_str());
}
