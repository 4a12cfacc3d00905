// What reading a parsed catalogue costs once its entities are expanded.
//
// The catalogues are parsed with entity references kept in the tree; the XML
// library expands them each time an element's text or an attribute is read,
// where its own limits on entities do not apply: one entity of 64 KiB used
// 16,384 times reads as a gigabyte of text, and the library joins an
// attribute's pieces one at a time, each join going over all it holds so far.
// measureExpansion adds up that cost from the tree without expanding anything
// (each entity is measured once), so that such a catalogue is refused before
// anything reads it.
#pragma once

#include <cstddef>

#include <libxml/tree.h>

// The cost of reading a document, as measureExpansion finds it.
struct XmlExpansion {
    // Bytes of text made plus nodes visited, reading every element's text and
    // every attribute once; counted up to the point where it passed the limit.
    unsigned long long work = 0;
    bool withinLimit = true;
    // The line of the element being read when the work passed the limit; 0 when it did not.
    long line = 0;
    // The nodes the measuring itself visited: each node of the tree and of each entity once.
    unsigned long long steps = 0;
};

// The most work a catalogue of `fileSize` bytes may cost: max(1 MiB, 8 x fileSize).
// A catalogue without entities costs about its size; the rest leaves room for any
// ordinary use of entities, while the memory and time a catalogue can take stay a
// small multiple of its size.
unsigned long long expansionLimit(std::size_t fileSize);

// Measures the cost of reading every element's text and attribute of `doc`
// once, entities expanded, stopping as soon as it passes `limit`.
XmlExpansion measureExpansion(xmlDoc* doc, unsigned long long limit);
