// A record's wire image and reads and writes of it behind an interface that
// names no record type, so that the composite-field cases of any record are
// plain values: each record's probe is compiled once, in a source of its own
// (record_probe_of.h).
#pragma once

#include "support/wire_image.h"

#include <android/binder_status.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace graphics_support {

using Selection = std::function<bool(const std::string&)>;

struct ProbedRead {
    binder_status_t status = STATUS_OK;
    int32_t end = 0;  // the parcel position after the read
    // The leaves that hold other than they should: the sent value, or, where
    // the selection holds, the value the reader's record held before.
    std::vector<std::string> wrongLeaves;
};

struct ProbedWrite {
    binder_status_t status = STATUS_OK;
    std::vector<uint8_t> bytes;  // what the parcel holds after the write
};

class RecordProbe {
  public:
    // The complete image of the record with distinct leaves (samples.h).
    virtual WireImage image() const = 0;
    // Reads `bytes` into a record holding old values (oldRecord) and checks
    // every leaf against the sent record blended with the old one.
    virtual ProbedRead readOverOld(const std::vector<uint8_t>& bytes, Selection keepsOld) const = 0;
    // Writes the record with distinct leaves into a parcel that takes `limit` bytes.
    virtual ProbedWrite writeLimited(int32_t limit) const = 0;

  protected:
    ~RecordProbe() = default;
};

// The probe of the record named `record` ("SfInfo"); an unknown name stops the test program.
const RecordProbe& probeOf(const std::string& record);

}  // namespace graphics_support
