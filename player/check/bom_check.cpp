#include "bom_check.h"

// Text shorter than three bytes, even empty, compares unequal and has no mark.
bool hasByteOrderMark(const std::string& text) { return text.compare(0, 3, "\xEF\xBB\xBF") == 0; }

void reportByteOrderMark(CheckContext& check, const std::string& file, Severity severity,
                         const std::string& consequence) {
    const std::string message = "file begins with a UTF-8 byte-order mark, which " + consequence +
                                " (save it as UTF-8 without a byte-order mark)";
    if (severity == Severity::Error) {
        check.findings.error(file, 1, message);
    } else {
        check.findings.warning(file, 1, message);
    }
}
