// A record's complete wire image with a map of where every frame and field
// lies, learnt from a traced read, and edits that keep the enclosing size
// headers right: drop a frame's later fields, add data a newer writer would
// send, overwrite a word.
#pragma once

#include "catalog/parcel.h"
#include "support/leaf_selection.h"
#include "support/wire_layout.h"

#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace graphics_support {

using graphics_catalog::Parcel;

class WireImage {
  public:
    template <typename Record>
    static WireImage of(const Record& record) {
        Parcel parcel;
        (void)record.writeToParcel(parcel);
        parcel.seek(0);
        Record copy = record;
        WireLayout layout(&copy);
        (void)wire::readRecord(parcel.get(), copy, layout);
        return WireImage(parcel.bytes(), layout);
    }

    // Where the field at `path` begins: its value, count or presence flag.
    int32_t field(const std::string& path) const { return fields_.at(path); }
    // Where the frame of the record at `path` starts (its size header) and ends.
    int32_t frameStart(const std::string& path) const { return frames_.at(path).start; }
    int32_t frameEnd(const std::string& path) const { return frames_.at(path).end; }

    int32_t word(int32_t position) const {
        int32_t value = 0;
        std::memcpy(&value, &bytes_[static_cast<size_t>(position)], 4);
        return value;
    }
    void setWord(int32_t position, int32_t value) {
        std::memcpy(&bytes_[static_cast<size_t>(position)], &value, 4);
    }

    // A frame from an older writer: the frame at `frame` ends where its
    // field `firstMissing` began.
    void dropFieldsFrom(const std::string& frame, const std::string& firstMissing) {
        const int32_t from = field(join(frame, firstMissing));
        resize(frame, from, frameEnd(frame) - from, {});
    }
    // A frame from a newer writer: `extra` words after the frame's last field.
    void addAtEnd(const std::string& frame, const std::vector<int32_t>& extra) {
        resize(frame, frameEnd(frame), 0, Parcel::wordBytes(extra));
    }
    // The size header of the frame at `path`.
    void setSize(const std::string& path, int32_t size) {
        setWord(frameStart(path), size);
        frames_.at(path).end = frameStart(path) + size;
    }

    // What a write that failed at `position` leaves: the bytes before it, with
    // the placeholder still in every frame that was open there.
    std::vector<uint8_t> writtenBefore(int32_t position) const {
        WireImage cut = *this;
        for (const auto& [path, frame] : frames_) {
            if (frame.start < position && position < frame.end) cut.setWord(frame.start, 0);
        }
        cut.bytes_.resize(static_cast<size_t>(position));
        return cut.bytes_;
    }

    const std::vector<uint8_t>& bytes() const { return bytes_; }
    Parcel parcel() const { return Parcel::ofBytes(bytes_); }
    int32_t size() const { return static_cast<int32_t>(bytes_.size()); }

  private:
    WireImage(std::vector<uint8_t> bytes, const WireLayout& layout)
        : bytes_(std::move(bytes)), fields_(layout.fields()), frames_(layout.frames()) {}

    // The path `field`, relative to the record at `frame`, from the outermost record.
    static std::string join(const std::string& frame, const std::string& field) {
        return graphics_introspect::FieldPath(field).under(frame).text();
    }

    // Replaces `removed` bytes at `at`, inside the frame at `frame`, with
    // `inserted`, and corrects the size header of that frame and of every
    // frame around it. Offsets behind the edit are not kept up to date.
    void resize(const std::string& frame, int32_t at, int32_t removed, const std::vector<uint8_t>& inserted) {
        const int32_t delta = static_cast<int32_t>(inserted.size()) - removed;
        for (auto& [path, span] : frames_) {
            if (!isWithin(frame, path)) continue;
            setWord(span.start, word(span.start) + delta);
            span.end += delta;
        }
        bytes_.erase(bytes_.begin() + at, bytes_.begin() + at + removed);
        bytes_.insert(bytes_.begin() + at, inserted.begin(), inserted.end());
    }

    std::vector<uint8_t> bytes_;
    std::map<std::string, int32_t> fields_;
    std::map<std::string, WireLayout::Frame> frames_;
};

}  // namespace graphics_support
