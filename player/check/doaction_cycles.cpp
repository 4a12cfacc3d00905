#include "doaction_cycles.h"

#include <algorithm>
#include <deque>

#include "action_list.h"
#include "action_runner.h"
#include "text.h"
#include "xml_check.h"

namespace {

constexpr const char* kFile = "actions.xml";
// At most this many loops are reported one by one.
constexpr std::size_t kMaxCycleFindings = 20;
// At most this many ids are named in the message about one loop.
constexpr std::size_t kMaxNamedIds = 12;

// An undelayed "doaction" from one action to another.
struct Edge {
    std::size_t to;  // index of the target action
    int line;        // the doaction element's line
};

// The actions (by index, in id order) and their undelayed doactions.
struct ActionGraph {
    std::vector<int> ids;
    std::vector<std::vector<Edge>> edges;
};

// Reads the undelayed doactions of each action's last definition.
ActionGraph readGraph(CheckContext& check, xmlNode* root) {
    ActionGraph graph;
    std::map<int, std::size_t> index;
    for (const auto& [id, line] : check.actionLines) {
        index.emplace(id, graph.ids.size());
        graph.ids.push_back(id);
    }
    graph.edges.resize(graph.ids.size());
    for (xmlNode* node = root->children; node; node = node->next) {
        if (!isElement(node, "action")) continue;
        const auto from = index.find(intAttribute(node, "id"));
        if (from == index.end() || check.actionLines[from->first] != elementPlace(kFile, node).line) continue;
        for (xmlNode* child = node->children; child; child = child->next) {
            if (!isElement(child, "doaction") || hasAttribute(child, "delay")) continue;
            const auto list = textAttribute(child, "id");
            if (!list) continue;
            for (const std::string& piece : splitActionList(*list)) {
                if (!isWholeNumber(piece)) continue;
                const auto to = index.find(textToInt(piece.c_str()));
                if (to != index.end()) graph.edges[from->second].push_back(Edge{to->second, elementPlace(kFile, child).line});
            }
        }
    }
    return graph;
}

// The strongly connected parts of the graph (Tarjan's method, without recursion,
// so that a long chain cannot exhaust the stack): a component number per action.
std::vector<std::size_t> components(const ActionGraph& graph) {
    const std::size_t none = SIZE_MAX;
    const std::size_t count = graph.ids.size();
    std::vector<std::size_t> order(count, none), low(count, 0), component(count, none);
    std::vector<std::size_t> stack;
    std::vector<bool> onStack(count, false);
    std::vector<std::pair<std::size_t, std::size_t>> walk;  // (action, next edge to follow)
    std::size_t counter = 0, found = 0;
    for (std::size_t start = 0; start < count; ++start) {
        if (order[start] != none) continue;
        walk.emplace_back(start, 0);
        while (!walk.empty()) {
            auto& [at, next] = walk.back();
            if (next == 0 && order[at] == none) {
                order[at] = low[at] = counter++;
                stack.push_back(at);
                onStack[at] = true;
            }
            if (next < graph.edges[at].size()) {
                const std::size_t to = graph.edges[at][next++].to;
                if (order[to] == none) {
                    walk.emplace_back(to, 0);
                } else if (onStack[to]) {
                    low[at] = std::min(low[at], order[to]);
                }
                continue;
            }
            if (low[at] == order[at]) {
                std::size_t member;
                do {
                    member = stack.back();
                    stack.pop_back();
                    onStack[member] = false;
                    component[member] = found;
                } while (member != at);
                ++found;
            }
            const std::size_t done = at;
            walk.pop_back();
            if (!walk.empty()) low[walk.back().first] = std::min(low[walk.back().first], low[done]);
        }
    }
    return component;
}

// The shortest way from `start` back to itself inside its component, as the
// edges taken; empty when there is none (a lone action that does not perform itself).
std::vector<Edge> loopFrom(const ActionGraph& graph, const std::vector<std::size_t>& component, std::size_t start) {
    std::map<std::size_t, std::pair<std::size_t, Edge>> cameFrom;  // action -> (previous action, edge taken)
    std::deque<std::size_t> queue{start};
    while (!queue.empty()) {
        const std::size_t at = queue.front();
        queue.pop_front();
        for (const Edge& edge : graph.edges[at]) {
            if (component[edge.to] != component[start] || cameFrom.count(edge.to)) continue;
            cameFrom.emplace(edge.to, std::make_pair(at, edge));
            if (edge.to == start) {
                std::vector<Edge> path;
                std::size_t back = start;
                do {
                    const auto& [previous, taken] = cameFrom.at(back);
                    path.push_back(taken);
                    back = previous;
                } while (back != start);
                std::reverse(path.begin(), path.end());
                return path;
            }
            queue.push_back(edge.to);
        }
    }
    return {};
}

// The loop as "5 -> 6 -> 5", shortened when long.
std::string loopText(const ActionGraph& graph, std::size_t start, const std::vector<Edge>& path) {
    std::string text = std::to_string(graph.ids[start]);
    for (std::size_t i = 0; i < path.size(); ++i) {
        if (i + 1 == kMaxNamedIds && path.size() > kMaxNamedIds) {
            text += formatText(" -> ... (%zu more)", path.size() - kMaxNamedIds);
            i = path.size() - 1;
        }
        text += " -> " + std::to_string(graph.ids[path[i].to]);
    }
    return text;
}

}  // namespace

void checkDoactionCycles(CheckContext& check, xmlNode* root) {
    const ActionGraph graph = readGraph(check, root);
    const std::vector<std::size_t> component = components(graph);
    std::set<std::size_t> reported;
    std::size_t loops = 0;
    // Actions in id order: each loop is reported at its smallest id.
    for (std::size_t start = 0; start < graph.ids.size(); ++start) {
        if (reported.count(component[start])) continue;
        const std::vector<Edge> path = loopFrom(graph, component, start);
        if (path.empty()) continue;
        reported.insert(component[start]);
        if (++loops > kMaxCycleFindings) continue;
        check.findings.warning(kFile, path.front().line,
                               formatText("action %d performs itself through doaction without a delay (%s): the "
                                          "player repeats it until %d levels deep or %d actions; for a repeating "
                                          "effect give a doaction a delay",
                                          graph.ids[start], loopText(graph, start, path).c_str(), kMaxActionDepth,
                                          kMaxNestedPerforms));
    }
    if (loops > kMaxCycleFindings) {
        check.findings.warning(kFile, 0, formatText("%zu more loops of doaction without a delay are not listed",
                                                    loops - kMaxCycleFindings));
    }
}
