#include "tools/model/failed_read_json.h"

#include "introspect/decode_tree.h"

#include <cstring>
#include <map>
#include <optional>
#include <utility>

namespace graphics_parcel {

using graphics_introspect::Node;
using graphics_introspect::forEachNode;

namespace {

using aidl::vendor::vantorel::hardware::graphics::wire::FieldKind;

// What a default record's traced read says of each node, by path: the
// field list's shape, measured the way the read itself sees it.
std::map<std::string, const Node*> nodesByPath(const Node& root) {
    std::map<std::string, const Node*> nodes;
    forEachNode(root, [&](const Node& node, const std::string& path, const Node*) { nodes[path] = &node; });
    return nodes;
}

std::string child(const std::string& path, const std::string& name) { return path.empty() ? name : path + "." + name; }

// Takes the null out of `json` and fills record arrays read in part up to
// their length, so that the ordinary encoding takes what is left.
class Reached {
  public:
    Reached(std::map<std::string, const Node*> shape, const std::string& jsonPath)
        : shape_(std::move(shape)), jsonPath_(jsonPath) {}

    void walk(Json& json, const std::string& path) {
        const auto found = shape_.find(path);
        if (found == shape_.end()) return;  // not a field: the ordinary encoding says so
        const Node& node = *found->second;
        if (json.is_object() && node.kind == FieldKind::Record) {
            for (auto member = json.begin(); member != json.end();) {
                const std::string name = member.key();
                // A null that is no field is left for the encoding to name.
                if (member.value().is_null() && shape_.count(child(path, name)) != 0) {
                    takeNull(child(path, name));
                    member = json.erase(member);
                    continue;
                }
                walk(member.value(), child(path, name));
                ++member;
            }
        } else if (json.is_array() && node.kind == FieldKind::RecordArray && json.size() < node.declaredLength) {
            while (json.size() < node.declaredLength) json.push_back(Json::object());
        }
        if (json.is_array() && node.kind == FieldKind::RecordArray) {
            for (size_t i = 0; i < json.size(); ++i) {
                const std::string element = path + "[" + std::to_string(i) + "]";
                if (json[i].is_null()) {
                    takeNull(element);
                    json[i] = Json::object();
                } else {
                    walk(json[i], element);
                }
            }
        }
    }

    const std::optional<std::string>& null() const { return null_; }

  private:
    void takeNull(const std::string& path) {
        if (null_) {
            throw JsonMismatch(jsonPath_ + (path.front() == '[' ? "" : ".") + path,
                               "null after " + *null_ + " was null already; a failed read stops at one field");
        }
        null_ = path;
    }

    std::map<std::string, const Node*> shape_;  // of a default record, which outlives this
    std::string jsonPath_;
    std::optional<std::string> null_;
};

}  // namespace

Bytes encodeFailedRead(const RecordType& type, Json record, const std::string& path, const NumberTexts& texts) {
    const Bytes defaults = type.encode(Json::object(), path, texts);
    const Decoded shape = type.decode(defaults, 0);
    Reached reached(nodesByPath(shape.root), path);
    reached.walk(record, "");
    Bytes bytes = type.encode(record, path, texts);
    if (!reached.null()) return bytes;
    // Where the null's field lies in these bytes, from their own traced read.
    const Decoded written = type.decode(bytes, 0);
    const Node& field = *nodesByPath(written.root).at(*reached.null());
    const auto at = static_cast<size_t>(field.offset);
    if (field.kind == FieldKind::Record) {
        const int32_t absent = 0;
        std::memcpy(bytes.data() + at, &absent, sizeof absent);
    } else {
        bytes.resize(at);
    }
    return bytes;
}

}  // namespace graphics_parcel
