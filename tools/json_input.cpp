/*
 * Feeds JSON text to nlohmann's SAX parser and rebuilds the document from the events, so that a
 * refusal can name the path where it happened. The shared state is a stack of open containers: it
 * tells where the next value goes and what its path is, growing on each start event and shrinking
 * on each end event. A callback that refuses the input stores the reason and returns false, which
 * ends the parse. The exception is thrown only afterwards, from the stored reason; without one,
 * the finished document is moved out.
 */
#include "json_input.h"

#include "io.h"
#include "quoting.h"

#include "introspect/field_path.h"

#include <map>
#include <set>
#include <utility>
#include <vector>

namespace graphics_parcel {

namespace {

// Applies the pairs in the order given, each to the result of the ones before. The search resumes
// after the inserted text, so a replacement that contains its own pattern is not replaced again. A
// pattern must not be empty, as it would match without end.
std::string replacedAll(std::string text, const std::vector<std::pair<std::string, std::string>>& words) {
    for (const auto& [from, to] : words) {
        for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
            text.replace(at, from.size(), to);
        }
    }
    return text;
}

// nlohmann's "[json.exception.parse_error.101] parse error at line 1, column
// 14: syntax error while parsing object key - unexpected ','; expected string
// literal" in the inspector's words: "line 1, column 14: unexpected ',';
// expected a string in double quotes (in an object's key)".
std::string syntaxMessage(const std::string& what) {
    std::string text = what.substr(what.find(']') == std::string::npos ? 0 : what.find(']') + 2);
    const std::string at = "parse error at ";
    if (text.rfind(at, 0) == 0) text.erase(0, at.size());
    const std::string parsing = "syntax error while parsing ";
    const size_t context = text.find(parsing);
    // A search from npos finds nothing, so a message without the phrase leaves both positions at
    // npos and keeps its text.
    const size_t dash = text.find(" - ", context);
    std::string where;
    if (context != std::string::npos && dash != std::string::npos) {
        where = text.substr(context + parsing.size(), dash - context - parsing.size());
        text.erase(context, dash + 3 - context);
    }
    // The order matters: "unexpected string literal" contains "expected string literal", and the
    // "end of input" pair overlaps likewise. With the shorter phrase first, the message would read
    // "unexpected a string in double quotes".
    text = replacedAll(text, {{"unexpected end of input", "the input ends too soon"},
                              {"unexpected number literal", "unexpected number"},
                              {"unexpected string literal", "unexpected string"},
                              {"expected string literal", "expected a string in double quotes"},
                              {"expected end of input", "expected the end of the input"},
                              {"expected '[', '{', or a literal", "expected a value"},
                              {"invalid literal", "not a JSON value"},
                              {"last read: ", "after "}});
    static const std::map<std::string, std::string> kContexts = {
            {"object key", " (in an object's key)"}, {"object separator", " (after a key)"},
            {"object", " (in an object)"},          {"array", " (in an array)"}};
    // A context without an entry, such as "value", adds nothing.
    const auto found = kContexts.find(where);
    return text + (found == kContexts.end() ? "" : found->second);
}

// Builds the document from SAX events, tracking each value's path.
class Reader {
  public:
    bool null() { return place(Json()); }
    bool boolean(bool value) { return place(value); }
    bool number_integer(int64_t value) { return place(value); }
    bool number_unsigned(uint64_t value) { return place(value); }
    bool number_float(double value, const std::string& text) {
        // The path is taken before place() advances the array's index; afterwards the 1.5 of [1.5,
        // 2.5] would be filed under element 1 instead of 0.
        input_.numberTexts[nextPath()] = text;
        return place(value);
    }
    bool string(std::string& value) { return place(value); }
    bool binary(Json::binary_t& value) { return place(Json::binary(value)); }
    bool start_object(size_t) { return open(Json::object()); }
    bool start_array(size_t) { return open(Json::array()); }
    bool end_object() { return close(); }
    bool end_array() { return close(); }
    bool key(std::string& key) {
        Level& top = levels_.back();
        top.key = key;
        // top.key already holds the repeated key, so nextPath() names the duplicate itself.
        if (!top.keys.insert(key).second) {
            duplicate_ = nextPath();
            return false;
        }
        return true;
    }
    bool parse_error(size_t, const std::string& token, const Json::exception& error) {
        // Valid JSON all the same: a number beyond a double's range, which no
        // field and no layout holds.
        constexpr int kNumberOverflow = 406;
        if (error.id == kNumberOverflow) {
            // The number was not placed, so nextPath() still gives its position.
            overflow_ = nextPath();
            overflowText_ = token;
        } else {
            syntaxError_ = syntaxMessage(error.what());
        }
        return false;
    }

    // At most one reason is set, because the callback that stores it also stops the parse. Call
    // this once: it moves the document out.
    JsonInput finish() {
        if (!tooDeep_.empty()) {
            throw UsageError("JSON " + tooDeep_ + ": nests deeper than " + std::to_string(kMaxJsonDepth) +
                             " levels; no record's JSON nests that deep");
        }
        if (!duplicate_.empty()) throw JsonMismatch(duplicate_, "the key appears twice in its object");
        if (!overflow_.empty()) {
            throw JsonMismatch(overflow_, excerpt(overflowText_) +
                                                  " is out of range: beyond any number a double holds, and so beyond "
                                                  "every field");
        }
        if (!syntaxError_.empty()) throw UsageError("the input is not valid JSON: " + excerpt(syntaxError_, 200));
        return std::move(input_);
    }

  private:
    // A container still being filled. The pointer leads into input_.json and owns nothing. Objects
    // use `keys` and the latest `key`; arrays use `index`, the position of the next element.
    struct Level {
        Json* container;
        std::string path;
        std::set<std::string> keys;
        std::string key;
        size_t index = 0;
    };

    std::string nextPath() const {
        if (levels_.empty()) return "$";
        const Level& top = levels_.back();
        const graphics_introspect::FieldPath path(top.path);
        return (top.container->is_array() ? path.element(top.index) : path.field(top.key)).text();
    }

    // Only the innermost open container grows, so the pointers to the open
    // containers stay valid.
    Json* slot() {
        if (levels_.empty()) return &input_.json;
        Level& top = levels_.back();
        if (!top.container->is_array()) return &(*top.container)[top.key];
        ++top.index;
        top.container->push_back(Json());
        return &top.container->back();
    }

    bool place(Json value) {
        *slot() = std::move(value);
        return true;
    }
    bool open(Json container) {
        // Taken before slot(), which would advance a parent array's index.
        std::string path = nextPath();
        // Refused before it is built: each open level keeps its path.
        if (levels_.size() == kMaxJsonDepth) {
            tooDeep_ = std::move(path);
            return false;
        }
        Json* added = slot();
        *added = std::move(container);
        levels_.push_back({added, std::move(path), {}, {}, 0});
        return true;
    }
    bool close() {
        // The parent's index already moved on when this container was added, so popping is enough.
        levels_.pop_back();
        return true;
    }

    JsonInput input_;
    std::vector<Level> levels_;
    std::string duplicate_;
    std::string tooDeep_;
    std::string syntaxError_;
    std::string overflow_;  // the path of a number beyond a double's range
    std::string overflowText_;
};

}  // namespace

JsonInput parseJsonInput(const std::string& text) {
    Reader reader;
    // The returned success flag is not needed: finish() tells failure from the stored reasons.
    Json::sax_parse(text, &reader);
    return reader.finish();
}

}  // namespace graphics_parcel
