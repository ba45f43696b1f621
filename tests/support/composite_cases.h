// The cases of the composite-field tests: an edit of a record's complete wire
// image, and which leaves must keep the reader's old values when it is read.
#pragma once

#include "support/leaf_selection.h"
#include "support/record_probe.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace graphics_support {

using Edit = std::function<void(WireImage&)>;

struct Case {
    std::string name;
    std::function<void()> check;
};
inline void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// Edits the complete image of a record with distinct values, reads it into a
// record holding old values, and checks the status, the leaves that keep
// their old values (all others must hold the sent ones) and, on success, that
// the reader ends at the frame's declared end.
inline Case readCase(std::string name, std::string record, Edit edit, binder_status_t status, Selection keepsOld) {
    return {std::move(name), [=] {
                const RecordProbe& probe = probeOf(record);
                WireImage image = probe.image();
                edit(image);
                const ProbedRead read = probe.readOverOld(image.bytes(), keepsOld);
                EXPECT_EQ(read.status, status);
                EXPECT_EQ(read.wrongLeaves, std::vector<std::string>{});
                if (status == STATUS_OK) {
                    EXPECT_EQ(read.end, image.frameEnd(""));
                }
            }};
}

inline Edit countBy(std::string path, int32_t delta) {
    return [=](WireImage& image) { image.setWord(image.field(path), image.word(image.field(path)) + delta); };
}
inline Edit wordAt(std::string path, int32_t value) {
    return [=](WireImage& image) { image.setWord(image.field(path), value); };
}
inline Edit frameSize(std::string path, int32_t size) {
    return [=](WireImage& image) { image.setSize(path, size); };
}
inline Edit dropFrom(std::string frame, std::string field) {
    return [=](WireImage& image) { image.dropFieldsFrom(frame, field); };
}
inline Edit addAtEnd(std::string frame) {
    return [=](WireImage& image) { image.addAtEnd(frame, {-1, 0, 0x7fffffff}); };
}
// The outermost frame declares an end `bytes` into the field at `path`.
inline Edit outerEndsInside(std::string path, int32_t bytes) {
    return [=](WireImage& image) { image.setSize("", image.field(path) + bytes - image.frameStart("")); };
}
inline const Selection kNothing = [](const std::string&) { return false; };

// One case read as it says; composite_fields_test.cpp defines the test,
// which any source may instantiate with its own cases.
class CompositeFieldTest : public testing::TestWithParam<Case> {};

inline std::string caseName(const testing::TestParamInfo<Case>& info) { return info.param.name; }

}  // namespace graphics_support
