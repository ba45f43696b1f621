// Every record's complete wire image, cut short at every length and with every
// word replaced by edge values in turn. Each read must return a status the
// frame rules allow where the damage is, and leave every leaf beyond the
// point where it failed as it was. Inside long primitive arrays, whose words
// are plain values, a few words stand for the rest; every structural word is
// covered. tests/CMakeLists.txt instantiates these tests for each record of
// the registry in a source of its own, which keeps each compile short.
#pragma once

#include "catalog/parcel.h"
#include "catalog/samples.h"
#include "support/typed_records.h"
#include "support/wire_layout.h"

#include "core/record.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <string>
#include <vector>

namespace {

using graphics_catalog::differences;
using graphics_catalog::distinctRecord;
using graphics_catalog::forEachLeafTogether;
using graphics_catalog::Parcel;
using graphics_support::WireSpan;
using graphics_support::WireLayout;
using testing::AnyOf;
namespace wire = aidl::vendor::vantorel::hardware::graphics::wire;

constexpr int32_t kReplacements[] = {0, 1, -1, 3, 4, INT32_MAX, INT32_MIN};
constexpr size_t kWordsKeptWhole = 8;  // arrays of up to this many words are swept word by word

// Every leaf flipped, so that a leaf read from the image always differs from its old value.
template <typename Record>
Record complementOf(const Record& record) {
    Record out = record;
    auto flip = [](auto& leaf) { leaf = static_cast<std::remove_reference_t<decltype(leaf)>>(~leaf); };
    forEachLeafTogether(flip, out);
    return out;
}

// The leaves of `before` up to byte offset `split` of the record, those of `after` from there on.
template <typename Record>
Record spliced(const Record& before, const Record& after, size_t split) {
    Record out = after;
    const char* base = reinterpret_cast<const char*>(&out);
    auto take = [&](auto& leaf, const auto& from) {
        if (static_cast<size_t>(reinterpret_cast<const char*>(&leaf) - base) < split) leaf = from;
    };
    forEachLeafTogether(take, out, before);
    return out;
}

// The words of a span to sweep: all of them, or for a long primitive array
// its first, middle and last words.
std::vector<size_t> sweptWords(const WireSpan& span) {
    const size_t first = static_cast<size_t>(span.begin) / 4;
    const size_t count = static_cast<size_t>(span.end - span.begin) / 4;
    std::vector<size_t> words;
    if (span.kind != WireSpan::kElements || count <= kWordsKeptWhole) {
        for (size_t i = 0; i < count; ++i) words.push_back(first + i);
    } else {
        for (const size_t i : {size_t{0}, size_t{1}, count / 2, count - 2, count - 1}) words.push_back(first + i);
    }
    return words;
}

template <typename Record>
class Sweep : public testing::Test {
  protected:
    struct Outcome {
        binder_status_t status;
        Record record;
        size_t readEnd;
    };

    void SetUp() override {
        Parcel parcel;
        ASSERT_EQ(sent_.writeToParcel(parcel), STATUS_OK);
        image_ = parcel.bytes();
        parcel.seek(0);
        Record mapped = old_;
        WireLayout trace(&mapped);
        ASSERT_EQ(wire::readRecord(parcel.get(), mapped, trace), STATUS_OK);
        spans_ = trace.spans();
        // The map must account for every word of the image exactly once.
        int32_t next = 0;
        for (const WireSpan& span : spans_) {
            ASSERT_EQ(span.begin, next) << "the wire map has a gap or an overlap";
            next = span.end;
        }
        ASSERT_EQ(static_cast<size_t>(next), image_.size());
    }

    // Reads the first `length` bytes of `bytes` into a copy of the old record,
    // once through the exported reader and once traced; both must agree.
    Outcome read(const std::vector<uint8_t>& bytes, size_t length) {
        (void)AParcel_unmarshal(parcel_, bytes.data(), length);
        Outcome plain{STATUS_OK, old_, 0};
        plain.status = plain.record.readFromParcel(parcel_);
        parcel_.seek(0);
        Record traced = old_;
        WireLayout trace(&traced);
        EXPECT_EQ(wire::readRecord(parcel_.get(), traced, trace), plain.status);
        EXPECT_TRUE(plain.record == traced) << "the traced and the exported reader disagree";
        plain.readEnd = trace.readEnd();
        return plain;
    }

    // How far into the record a read gets when its input fails at wire offset `at`:
    // through the last value that ends there.
    size_t readEndAt(int32_t at) const {
        size_t end = 0;
        for (const WireSpan& span : spans_) {
            const bool value = span.kind == WireSpan::kValue || span.kind == WireSpan::kElements;
            if (value && span.end <= at) end = std::max(end, span.memberEnd);
        }
        return end;
    }

    static void expectRecord(const Record& got, const Record& expected, const std::string& context) {
        if (got == expected) return;
        ADD_FAILURE() << context << ": leaves differ from the expected record: "
                      << testing::PrintToString(differences(got, expected));
    }

    // A read that must fail with `status` exactly at wire offset `at`.
    void expectFailureAt(const Outcome& got, binder_status_t status, int32_t at, const std::string& context) const {
        EXPECT_EQ(got.status, status) << context;
        EXPECT_EQ(got.readEnd, readEndAt(at)) << context;
        expectRecord(got.record, spliced(sent_, old_, readEndAt(at)), context);
    }

    void checkReplacement(const WireSpan& span, size_t word, int32_t value, const Outcome& got) const {
        const std::string context = "word " + std::to_string(word) + " = " + std::to_string(value);
        EXPECT_THAT(got.status, AnyOf(STATUS_OK, STATUS_BAD_VALUE, STATUS_UNEXPECTED_NULL, STATUS_NO_MEMORY,
                                      STATUS_NOT_ENOUGH_DATA))
                << context;
        // Whatever happened before, nothing beyond the failure point changed.
        if (got.status != STATUS_OK) expectRecord(got.record, spliced(got.record, old_, got.readEnd), context);
        switch (span.kind) {
            case WireSpan::kValue:
            case WireSpan::kElements:
                // Values travel unchecked: only the member holding the word changes.
                EXPECT_EQ(got.status, STATUS_OK) << context;
                expectRecord(got.record, spliced(sent_, spliced(got.record, sent_, span.memberEnd), span.memberBegin),
                             context);
                break;
            case WireSpan::kPresence:
                if (value == 0) {
                    expectFailureAt(got, STATUS_UNEXPECTED_NULL, span.begin, context);
                } else {
                    EXPECT_EQ(got.status, STATUS_OK) << context;
                    expectRecord(got.record, sent_, context);
                }
                break;
            case WireSpan::kCount:
                expectFailureAt(got, countStatus(span, value), span.begin, context);
                break;
            case WireSpan::kHeader:
                if (value < 4 || span.begin > INT32_MAX - value) {
                    expectFailureAt(got, STATUS_BAD_VALUE, span.begin, context);
                } else if (span.begin == 0 && value == 4) {
                    EXPECT_EQ(got.status, STATUS_OK) << context;
                    expectRecord(got.record, old_, context);
                } else if (span.begin == 0 && static_cast<size_t>(value) >= image_.size()) {
                    EXPECT_EQ(got.status, STATUS_OK) << context;
                    expectRecord(got.record, sent_, context);
                }
                // An inner frame that ends elsewhere shifts everything after it: any status above.
                break;
        }
    }

    // A wrong count fails at the count. The parcel refuses one below -1, and
    // one with more primitive elements than the rest of the image holds,
    // before the record's length check, which refuses any other.
    binder_status_t countStatus(const WireSpan& span, int32_t count) const {
        if (count < -1) return STATUS_BAD_VALUE;
        const uint64_t bytes = count > 0 ? graphics_introspect::wordPadded(static_cast<uint64_t>(count) * span.elementSize) : 0;
        if (bytes > image_.size() - static_cast<size_t>(span.end)) return STATUS_NOT_ENOUGH_DATA;
        return STATUS_NO_MEMORY;
    }

    const Record sent_ = distinctRecord<Record>(7);
    const Record old_ = complementOf(sent_);
    std::vector<uint8_t> image_;
    std::vector<WireSpan> spans_;
    Parcel parcel_;
};

TYPED_TEST_SUITE_P(Sweep);

TYPED_TEST_P(Sweep, EveryCutFailsWhereItFallsAndKeepsWhatLiesBeyond) {
    for (const WireSpan& span : this->spans_) {
        for (const size_t word : sweptWords(span)) {
            for (size_t byte = 0; byte < 4; ++byte) {
                const size_t length = word * 4 + byte;
                const auto got = this->read(this->image_, length);
                this->expectFailureAt(got, STATUS_NOT_ENOUGH_DATA, static_cast<int32_t>(length),
                                      "cut at " + std::to_string(length));
                if (this->HasFailure()) return;
            }
        }
    }
    const auto whole = this->read(this->image_, this->image_.size());
    EXPECT_EQ(whole.status, STATUS_OK);
    this->expectRecord(whole.record, this->sent_, "uncut");
}

TYPED_TEST_P(Sweep, EveryReplacedWordGivesAnAllowedStatusAndKeepsWhatLiesBeyond) {
    std::vector<uint8_t> image = this->image_;
    for (const WireSpan& span : this->spans_) {
        for (const size_t word : sweptWords(span)) {
            int32_t original = 0;
            std::memcpy(&original, image.data() + word * 4, 4);
            for (const int32_t value : kReplacements) {
                if (value == original) continue;
                std::memcpy(image.data() + word * 4, &value, 4);
                this->checkReplacement(span, word, value, this->read(image, image.size()));
                std::memcpy(image.data() + word * 4, &original, 4);
                if (this->HasFailure()) return;
            }
        }
    }
}

REGISTER_TYPED_TEST_SUITE_P(Sweep, EveryCutFailsWhereItFallsAndKeepsWhatLiesBeyond,
                            EveryReplacedWordGivesAnAllowedStatusAndKeepsWhatLiesBeyond);

}  // namespace
