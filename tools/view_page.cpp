/*
 * Builds the page of one reading by putting a JSON object and a title into an HTML template.
 * viewData gathers the verdict, the values, the tree and the words; viewPage escapes the result
 * and places it at the template's marks. TreeJson gives each node of the decoded tree an id, by
 * which the words then name the node they belong to, so the tree must be built before the words.
 * Nodes are matched by address, so the Reading must stay in place and unchanged meanwhile.
 */
#include "view_page.h"

#include "catalog/status_names.h"
#include "tree_json.h"
#include "tree_render.h"
#include "view_assets.h"
#include "word_report.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <map>

namespace graphics_parcel {

namespace {

// The tree as the page draws it. Nodes are numbered in wire order, so a
// node's subtree is the ids from its own up to `last`.
class TreeJson {
  public:
    explicit TreeJson(const Reading& reading) : reading_(reading) {}

    Json build() { return node(reading_.decoded.root, ""); }

    const std::map<const Node*, size_t>& ids() const { return ids_; }

  private:
    Json node(const Node& node, const std::string& relative) {
        // Taken before the node is entered, so a parent comes before its children: a root 0 may
        // have children 1 and 3, where 1 has a child 2. `last` is set once the children are done:
        // 2 for node 1, 3 for the root, and its own id for a leaf.
        const size_t id = ids_.size();
        ids_[&node] = id;
        const std::string path = qualifiedPath(reading_.decoded.root, relative);
        const TreeStyle plain{false, false, Charset::Utf8};
        Json out = {{"id", id},
                    {"path", path},
                    {"heading", nodeHeading(node, relative.empty(), plain)},
                    {"notes", node.frame ? frameNotes(*node.frame) : std::vector<std::string>()},
                    {"warnings", warningsAbout(path)}};
        // Only a primitive array has values of its own; the page lists them as its elements.
        if (node.kind == aidl::vendor::vantorel::hardware::graphics::wire::FieldKind::PrimitiveArray) {
            out["values"] = node.values;
            if (!node.values.empty()) out["summary"] = summaryLine(node.values, Charset::Utf8);
        }
        if (!reading_.ok() && reading_.failure.path == path) out["failure"] = failureText(reading_.failure);
        Json children = Json::array();
        // `this->` is needed because the parameter hides the method of the same name.
        for (const Node& child : node.children) children.push_back(this->node(child, childPath(relative, child)));
        out["children"] = std::move(children);
        out["last"] = ids_.size() - 1;
        return out;
    }

    // Warnings name the frame or flag they are about first.
    std::vector<std::string> warningsAbout(const std::string& path) const {
        std::vector<std::string> found;
        for (const std::string& warning : reading_.warnings) {
            // The colon and space keep out warnings about deeper paths and about longer names that
            // start alike.
            if (warning.rfind(path + ": ", 0) == 0) found.push_back(warning);
        }
        return found;
    }

    const Reading& reading_;
    std::map<const Node*, size_t> ids_;
};

// Goes through `text` once and never looks at what it has inserted, so the ampersand of an
// inserted entity is not escaped again.
std::string replaced(const std::string& text, const std::map<char, const char*>& with) {
    std::string out;
    for (const char c : text) {
        const auto found = with.find(c);
        if (found == with.end()) {
            out += c;
        } else {
            out += found->second;
        }
    }
    return out;
}

std::string range(int64_t from, int64_t to) {
    return "@" + std::to_string(from) + " to @" + std::to_string(to) + " (" + std::to_string(to - from) + " bytes)";
}

Json viewData(const Reading& reading) {
    Json data = {{"type", reading.decoded.root.label},
                 {"offset", reading.offset},
                 {"end", reading.decoded.end},
                 {"inputSize", reading.inputSize}};
    // Keys set after this merge replace any of the same name that it brought in.
    data.update(verdictJson(reading));
    data["verdict"] = reading.ok() ? "the library reads these bytes without error (" + graphics_catalog::describeStatus(STATUS_OK) + ")"
                                   : failureText(reading.failure);
    data["record"] = valuesRead(reading.decoded.root);

    TreeJson tree(reading);
    data["tree"] = tree.build();
    std::vector<std::string> general;
    for (const std::string& warning : reading.warnings) {
        // A warning that begins with the root's name and a dot or colon is about a node, and is
        // left to warningsAbout; the others are general.
        if (warning.rfind(reading.decoded.root.label + ".", 0) != 0 &&
            warning.rfind(reading.decoded.root.label + ":", 0) != 0) {
            general.push_back(warning);
        }
    }
    data["generalWarnings"] = general;
    data["trailing"] = reading.trailing;

    Json roleList = Json::array();
    for (const RoleInfo& role : roles()) roleList.push_back({{"name", role.name}, {"meaning", role.meaning}});
    data["roles"] = roleList;

    const WordMap map = wordMap(reading);
    const auto size = static_cast<int64_t>(reading.inputSize);
    // An input of up to 40960 bytes is shown whole. Of a larger one the window is the record with
    // 256 bytes on either side, cut to the input and to 40960 bytes: a record from 1000 to 1020 in
    // 100000 bytes gives 744 to 1276.
    const bool whole = size <= kViewMaxShown;
    const int64_t from = whole ? 0 : std::max<int64_t>(0, map.recordBegin() - kViewContext);
    const int64_t to = whole ? size : std::min({map.recordEnd() + kViewContext, from + kViewMaxShown, size});
    Json words = Json::array();
    // Follow the words delivered, whose ends need not fall on the window's edges. With no words
    // both stay at `from`.
    int64_t shownBegin = from, shownEnd = from;
    map.forEachWord(from, to, [&](const Word& word) {
        if (words.empty()) shownBegin = word.offset;
        shownEnd = word.offset + static_cast<int64_t>(word.size);
        Json entry = wordJson(word, reading.bytes);
        // at() throws for a node without an id, so this relies on build() having run on the same
        // tree.
        if (word.node != nullptr) entry["node"] = tree.ids().at(word.node);
        if (word.elements) entry["elements"] = {word.elements->first, word.elements->last};
        words.push_back(std::move(entry));
    });
    data["words"] = std::move(words);
    // What the page leaves out of a large input, before and after what it shows.
    data["shown"] = {{"begin", shownBegin},
                     {"end", shownEnd},
                     {"before", shownBegin > 0 ? range(0, shownBegin) + " before the shown range" : ""},
                     {"after", shownEnd < size ? range(shownEnd, size) + " after it" : ""}};
    return data;
}

}  // namespace

std::string viewPage(const std::string& title, const Reading& reading) {
    const Json data = viewData(reading);
    // Inside the script element only "</script" or "<!--" could end the data
    // early; JSON has < > & only in strings, where the escapes mean the same.
    const std::string json = replaced(data.dump(), {{'<', "\\u003c"}, {'>', "\\u003e"}, {'&', "\\u0026"}});
    const std::string text = replaced(title, {{'<', "&lt;"}, {'>', "&gt;"}, {'&', "&amp;"}});
    const std::string page = kViewPage;
    const std::string titleMark = "@TITLE@", dataMark = "@DATA@";
    // Both marks are found in the template before anything is put in, so the text of a mark inside
    // the title or the data is left alone. The template must hold both, the title's first.
    const size_t titleAt = page.find(titleMark), dataAt = page.find(dataMark);
    const size_t between = titleAt + titleMark.size();
    return page.substr(0, titleAt) + text + page.substr(between, dataAt - between) + json +
           page.substr(dataAt + dataMark.size());
}

}  // namespace graphics_parcel
