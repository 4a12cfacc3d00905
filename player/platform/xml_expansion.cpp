#include "xml_expansion.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "xml_library.h"

namespace {

using Amount = unsigned long long;

// Every sum and product saturates here: far past any limit, and no overflow.
constexpr Amount kEndless = Amount{1} << 62;

Amount plus(Amount a, Amount b) {
    return std::min(kEndless, a + b);
}

Amount times(Amount a, Amount b) {
    if (a != 0 && b > kEndless / a) return kEndless;
    return std::min(kEndless, a * b);
}

// The library refuses entities nested deeper than 40; deeper than this counts as endless.
constexpr int kMaxEntityDepth = 64;

// What reading a list of sibling nodes (with their descendants) costs.
struct ListCost {
    Amount bytes = 0;  // text made, nested entities expanded
    Amount nodes = 0;  // nodes the library visits to make it
    // The copying done when the library joins the list's pieces into one value,
    // as for an attribute: each join goes over what is joined so far, and each
    // entity's own text is joined the same way first.
    Amount join = 0;
};

// The length of a text or CDATA node's content.
Amount contentLength(const xmlNode* node) {
    return node->content ? std::strlen(reinterpret_cast<const char*>(node->content)) : 0;
}

// Measures lists of the document and of its entities, each entity once.
class ExpansionMeter {
public:
    explicit ExpansionMeter(xmlDoc* doc) : doc_(doc) {}

    // The cost of the list from `first` on, elements' descendants included, at
    // `depth` entities deep.
    ListCost listCost(xmlNode* first, int depth) {
        ListCost cost;
        Amount items = 0;
        std::vector<xmlNode*> open;  // elements whose children are being walked
        for (xmlNode* node = first; node || !open.empty();) {
            if (!node) {
                node = open.back()->next;
                open.pop_back();
                continue;
            }
            ++steps;
            const ListCost own = nodeCost(node, depth);
            cost.bytes = plus(cost.bytes, own.bytes);
            cost.nodes = plus(cost.nodes, own.nodes);
            if (open.empty()) {
                ++items;
                cost.join = plus(cost.join, own.join);
            }
            if (node->type == XML_ELEMENT_NODE && node->children) {
                open.push_back(node);
                node = node->children;
            } else {
                node = node->next;
            }
        }
        cost.join = plus(cost.join, times(items, cost.bytes));
        return cost;
    }

    // The cost of one node alone: its text, or the whole text of the entity it refers to.
    ListCost nodeCost(xmlNode* node, int depth) {
        ListCost cost;
        cost.nodes = 1;
        if (node->type == XML_TEXT_NODE || node->type == XML_CDATA_SECTION_NODE) {
            cost.bytes = contentLength(node);
        } else if (node->type == XML_ENTITY_REF_NODE) {
            const ListCost entity = entityCost(node, depth + 1);
            cost.bytes = entity.bytes;
            cost.nodes = plus(1, entity.nodes);
            cost.join = entity.join;
        }
        return cost;
    }

    // Nodes visited so far.
    Amount steps = 0;

private:
    // The cost of the text of the entity `reference` names, as the library finds it
    // (an entity it does not know gives nothing).
    ListCost entityCost(xmlNode* reference, int depth) {
        const xmlEntity* entity = xml().getDocEntity(doc_, reference->name);
        if (!entity) return ListCost{};
        if (depth > kMaxEntityDepth) return ListCost{kEndless, kEndless, kEndless};
        const auto known = known_.find(entity);
        if (known != known_.end()) return known->second;
        // While it is measured, a reference back to it would be an endless loop.
        known_[entity] = ListCost{kEndless, kEndless, kEndless};
        const ListCost cost = listCost(entity->children, depth);
        known_[entity] = cost;
        return cost;
    }

    xmlDoc* doc_;
    std::unordered_map<const xmlEntity*, ListCost> known_;
};

// The work of reading `node` once: its text, the whole text of an entity it
// refers to, or for an element each of its attributes.
Amount readingWork(ExpansionMeter& meter, xmlNode* node) {
    const ListCost own = meter.nodeCost(node, 0);
    Amount work = plus(own.bytes, own.nodes);
    if (node->type != XML_ELEMENT_NODE) return work;
    for (xmlAttr* attribute = node->properties; attribute; attribute = attribute->next) {
        work = plus(work, plus(1, meter.listCost(attribute->children, 0).join));
    }
    return work;
}

// The line of the element `node` is, or is in.
long elementLine(xmlNode* node) {
    xmlNode* element = node->type == XML_ELEMENT_NODE || !node->parent ? node : node->parent;
    return std::max(0L, xml().getLineNo(element));
}

}  // namespace

unsigned long long expansionLimit(std::size_t fileSize) {
    return std::max<Amount>(Amount{1} << 20, times(8, fileSize));
}

XmlExpansion measureExpansion(xmlDoc* doc, unsigned long long limit) {
    XmlExpansion result;
    ExpansionMeter meter(doc);
    std::vector<xmlNode*> open;
    for (xmlNode* node = xml().docGetRootElement(doc); node || !open.empty();) {
        if (!node) {
            node = open.back()->next;
            open.pop_back();
            continue;
        }
        ++meter.steps;
        result.work = plus(result.work, readingWork(meter, node));
        if (result.work > limit) {
            result.withinLimit = false;
            result.line = elementLine(node);
            break;
        }
        if (node->type == XML_ELEMENT_NODE && node->children) {
            open.push_back(node);
            node = node->children;
        } else {
            node = open.empty() ? nullptr : node->next;
        }
    }
    result.steps = meter.steps;
    return result;
}
