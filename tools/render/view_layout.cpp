/*
 * Builds the JSON that describes one record for the view page: its tree of nodes and the list of
 * its words. TreeLayout numbers the nodes while it builds the tree, and recordLayout then uses
 * those numbers to link words to nodes, so the tree has to come first. Offsets, in numbers and
 * inside texts alike, are counted from the record's start, so equal records at different places
 * can give identical layouts, which StreamPage stores once.
 */
#include "tools/render/view_layout.h"

#include "tools/cli/report.h"
#include "tools/render/tree_render.h"
#include "tools/render/word_report.h"

#include <nlohmann/json.hpp>

#include <cctype>
#include <cstdlib>
#include <map>

namespace graphics_parcel {

using graphics_introspect::Node;
using graphics_introspect::childPath;
using graphics_introspect::qualifiedPath;
using graphics_introspect::frameNotes;

namespace {

using aidl::vendor::vantorel::hardware::graphics::wire::FieldKind;

// The tree as the page draws it, numbered in wire order. Offsets count from
// `base`, where the record begins.
class TreeLayout {
  public:
    explicit TreeLayout(const Reading& reading) : reading_(reading), base_(reading.offset) {
        style_.charset = Charset::Utf8;
        style_.scalarValues = false;
    }

    Json build() { return node(reading_.decoded.root, ""); }

    // Keyed by node address, and empty until build() has run: the Reading must stay alive and its
    // tree unmoved while the map is in use.
    const std::map<const Node*, size_t>& ids() const { return ids_; }

    std::string shifted(const std::string& text) const { return shiftedOffsets(text, -base_); }

    Json shifted(const std::vector<std::string>& texts) const {
        Json out = Json::array();
        for (const std::string& text : texts) out.push_back(shifted(text));
        return out;
    }

  private:
    Json node(const Node& node, const std::string& relative) {
        // A node takes its number before its children do, so a subtree has consecutive ids from
        // "id" to "last": a root with two scalar fields has id 0 and last 2, and a leaf's id
        // equals its last.
        const size_t id = ids_.size();
        ids_[&node] = id;
        const std::string path = qualifiedPath(reading_.decoded.root, relative);
        Json out = {{"id", id},
                    {"path", path},
                    {"heading", shifted(nodeHeading(node, relative.empty(), style_))},
                    {"notes", shifted(node.frame ? frameNotes(*node.frame) : std::vector<std::string>())},
                    {"warnings", shifted(warningsAbout(path))}};
        // This holds the place and kind of the values, not the values; a node that read none gets
        // neither key.
        if (!node.values.empty()) out[node.kind == FieldKind::PrimitiveArray ? "elements" : "value"] = valuesAt(node);
        if (!reading_.ok() && reading_.failure.path == path) out["failure"] = shifted(failureText(reading_.failure));
        Json children = Json::array();
        for (const Node& child : node.children) children.push_back(this->node(child, childPath(relative, child)));
        out["children"] = std::move(children);
        out["last"] = ids_.size() - 1;
        return out;
    }

    // A scalar lies where its field begins (a byte in the low byte of its
    // word); a primitive array's elements follow its count, packed.
    Json valuesAt(const Node& node) const {
        const bool array = node.kind == FieldKind::PrimitiveArray;
        // The element type is what precedes the bracket; without a bracket, find gives npos and
        // the whole type is kept.
        const std::string kind = node.type.substr(0, node.type.find('['));
        // The 4 skips an array's count: with the record at 100, an array field at 108 has its
        // elements at 12, a scalar there its value at 8.
        Json at = {{"at", int64_t{node.offset} + (array ? 4 : 0) - base_}, {"kind", kind}};
        if (array) at["count"] = node.values.size();
        return at;
    }

    // Warnings name the frame or flag they are about first.
    std::vector<std::string> warningsAbout(const std::string& path) const {
        std::vector<std::string> found;
        for (const std::string& warning : reading_.warnings) {
            // The colon and space keep a warning about a nested field, or about a longer name that
            // starts alike, from matching this path.
            if (warning.rfind(path + ": ", 0) == 0) found.push_back(warning);
        }
        return found;
    }

    const Reading& reading_;
    const int64_t base_;
    TreeStyle style_;  // plain text, without the values the page reads from the bytes
    std::map<const Node*, size_t> ids_;
};

// Warnings about the input rather than a node of the record: an --offset off the grid, text given as bytes.
std::vector<std::string> generalWarnings(const Reading& reading) {
    const std::string& root = reading.decoded.root.label;
    std::vector<std::string> general;
    for (const std::string& warning : reading.warnings) {
        if (warning.rfind(root + ".", 0) != 0 && warning.rfind(root + ":", 0) != 0) general.push_back(warning);
    }
    return general;
}

}  // namespace

// Rewrites the numbers that follow "@" or "byte " and leaves others alone: shifted by -100, "@112
// size 20" becomes "@12 size 20". A result may be negative, and a minus sign in the input is read
// as part of the number.
std::string shiftedOffsets(const std::string& text, int64_t by) {
    const auto digit = [&](size_t at) { return at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])); };
    std::string out;
    size_t at = 0;
    while (at < text.size()) {
        size_t number = at;
        if (text[at] == '@') {
            number = at + 1;
        } else if (text.compare(at, 5, "byte ") == 0) {
            number = at + 5;
        }
        const size_t first = number < text.size() && text[number] == '-' ? number + 1 : number;
        // Without a marker, or with no digit after it, one character is copied and the scan moves
        // on by one.
        if (number == at || !digit(first)) {
            out += text[at++];
            continue;
        }
        size_t end = first;
        while (digit(end)) ++end;
        out.append(text, at, number - at);
        out += std::to_string(std::strtoll(text.c_str() + number, nullptr, 10) + by);
        // Resuming after the old number keeps its digits from being copied as well.
        at = end;
    }
    return out;
}

// `from` and `to` are positions in the input, while the offsets written count from the record:
// with the record at 100, a word at 108 gets 8 and one at 96 gets -4.
Json recordLayout(const Reading& reading, int64_t from, int64_t to) {
    TreeLayout tree(reading);
    Json layout = {{"failed", !reading.ok()},
                   {"verdict", reading.ok() ? libraryVerdict(reading.warnings.size(), "")
                                            : tree.shifted(failureText(reading.failure))},
                   {"warnings", tree.shifted(reading.warnings)},
                   {"general", tree.shifted(generalWarnings(reading))}};
    // This fills the ids that the words look up below; at() would throw for a node not yet
    // numbered.
    layout["tree"] = tree.build();
    Json words = Json::array();
    wordMap(reading).forEachWord(from, to, [&](const Word& word) {
        Json entry = {{"offset", word.offset - reading.offset},
                      {"size", word.size},
                      {"role", roleName(word.role)},
                      {"meaning", describeWordPlace(word)}};
        if (word.node != nullptr) entry["node"] = tree.ids().at(word.node);
        if (word.elements) entry["elements"] = {word.elements->first, word.elements->last};
        if (!word.part.empty()) entry["part"] = word.part;
        if (word.failure) entry["failure"] = true;
        words.push_back(std::move(entry));
    });
    layout["words"] = std::move(words);
    return layout;
}

}  // namespace graphics_parcel
