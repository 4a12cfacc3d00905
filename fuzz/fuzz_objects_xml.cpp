// objects.xml: any bytes are read as the object catalogue. The game folder does
// not exist, so every picture the catalogue names is missing.
#include <cstddef>
#include <cstdint>

#include "fuzz_support.h"
#include "object_catalogue.h"
#include "session_state.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    session.GameDir = "/nonexistent/quon-fuzz-game";
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    loadObjectCatalogueText(fuzzInputText(data, size), "objects.xml");
    const size_t count = session.objects.size();
    fuzzCheck(count >= 1 && count <= static_cast<size_t>(kMaxObjectCount), "the table has 1 to the limit entries");
    for (const ObjectDef& object : session.objects) {
        fuzzCheck(!object.image, "no picture loads from a missing folder");
    }
    session.objects.clear();
    return 0;
}
