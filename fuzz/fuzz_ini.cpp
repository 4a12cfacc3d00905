// The INI dialect: any text is read, written, read again and written again; the
// two written texts must be byte for byte the same, so a file the player saves
// reads back as what it wrote.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_support.h"
#include "ini_document.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    size_t reports = 0;
    const IniReporter countReports = [&reports](const std::string&) { ++reports; };
    const IniDocument read = iniParse(fuzzInputText(data, size), "fuzz.ini", countReports);
    const std::string written = iniSerialize(read);
    const IniDocument readBack = iniParse(written, "written.ini", countReports);
    const std::string writtenAgain = iniSerialize(readBack);
    fuzzCheckEqual(written, writtenAgain, "INI write-read-write round trip");
    return 0;
}
