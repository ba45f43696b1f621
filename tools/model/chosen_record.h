// `--record N`: the N-th record of a stream, read as `--all` reads it and
// reported as a capture of its own, so that the commands that read one
// record can be pointed at any record of a stream by its number.
#pragma once

#include "tools/cli/options.h"
#include "tools/model/reading.h"

#include <cstddef>
#include <optional>
#include <string>

namespace graphics_parcel {

// --record as typed: none for an empty text, otherwise a whole number from 0.
std::optional<size_t> recordIndex(const std::string& text);

// Record `index` of the stream from the input's offset, with the input's
// bytes and warnings; a UsageError when the stream ends before it. With
// `source`, every message about the input starts with it.
Reading readStreamRecord(const InputOptions& input, const RecordType& type, size_t index,
                         const std::string& source = "");

// The record --record chose, or without it the capture at --offset.
Reading readChosenRecord(const InputOptions& input, const std::string& record, const RecordType& type,
                         const std::string& source = "");

}  // namespace graphics_parcel
