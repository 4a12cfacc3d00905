// Comparing a table of a library's functions with the linked library's own.
#pragma once

// A function's address, to compare a table's entry with the linked function.
template <typename Function>
const void* functionAddress(Function function) {
    return reinterpret_cast<const void*>(function);
}

// One entry of a table: the function's name, the address the table holds and
// the linked function's.
struct LinkedEntry {
    const char* name;
    const void* got;
    const void* linked;
};
