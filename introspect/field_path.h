// Where a field or an element lies inside a record, in the one spelling
// every part uses: field names joined by dots, element indices in brackets,
// "sfInfo.cropRect3.value2", "entries[1].bins[7]", under an optional root
// ("$" for JSON, the record's type name in messages).
#pragma once

#include <cstddef>
#include <string>
#include <utility>

namespace graphics_introspect {

class FieldPath {
  public:
    FieldPath() = default;
    explicit FieldPath(std::string root) : text_(std::move(root)) {}

    FieldPath field(const std::string& name) const { return FieldPath(text_.empty() ? name : text_ + "." + name); }
    FieldPath element(size_t index) const { return FieldPath(text_ + elementLabel(index)); }
    // This path, relative to a record, below `root`: "SfInfo.cropRect3", "SfInfo" for the record itself.
    FieldPath under(const std::string& root) const {
        if (text_.empty() || root.empty()) return FieldPath(root + text_);
        return FieldPath(text_.front() == '[' ? root + text_ : root + "." + text_);
    }

    const std::string& text() const { return text_; }
    bool empty() const { return text_.empty(); }

    // "[2]": how an element is named on its own.
    static std::string elementLabel(size_t index) { return "[" + std::to_string(index) + "]"; }

  private:
    std::string text_;
};

}  // namespace graphics_introspect
