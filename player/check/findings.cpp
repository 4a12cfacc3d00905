/*
 * Gathers findings in the order they arrive and turns them into report text. Recording and
 * counting share one vector, so a count covers what was recorded up to that moment. The line and
 * summary functions only build strings and add no newline; the caller does.
 */
#include "findings.h"

#include "data_message.h"
#include "text.h"

void Findings::error(const std::string& file, int line, const std::string& message) {
    findings_.push_back(Finding{file, line, Severity::Error, message});
}

void Findings::warning(const std::string& file, int line, const std::string& message) {
    findings_.push_back(Finding{file, line, Severity::Warning, message});
}

int Findings::count(Severity severity) const {
    int n = 0;
    for (const Finding& finding : findings_) n += finding.severity == severity ? 1 : 0;
    return n;
}

std::string findingLine(const std::string& dir, const Finding& finding) {
    const DataSeverity severity = finding.severity == Severity::Error ? DataSeverity::Error : DataSeverity::Warning;
    return dataMessage(DataPlace{dir + "/" + finding.file, finding.line}, severity, finding.message);
}

namespace {

// "1 error", "2 errors".
std::string counted(int n, const char* word) {
    // Only a bare "s" is added, so `word` must form its plural that way; 0 gives "0 errors".
    return formatText("%d %s%s", n, word, n == 1 ? "" : "s");
}

}  // namespace

std::string summaryLine(const std::string& dir, const Findings& findings) {
    return dir + ": " + counted(findings.count(Severity::Error), "error") + ", " +
           counted(findings.count(Severity::Warning), "warning");
}
