/*
 * Converts an owned XML attribute, freeing it on return.
 */
#include "xml_text.h"

#include "text.h"

int attributeToInt(XmlString attribute) {
    if (!attribute) return 0;
    return textToInt(reinterpret_cast<const char*>(attribute.get()));
}
