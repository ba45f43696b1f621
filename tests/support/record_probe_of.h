// A record's probe, from its field list. Only a probe's own source includes
// this, with the record's header: VANTOREL_GRAPHICS_RECORD_PROBE defines the
// probe that record_probes.cpp lists.
#pragma once

#include "catalog/leaves.h"
#include "catalog/parcel.h"
#include "catalog/samples.h"
#include "support/leaf_selection.h"
#include "support/record_probe.h"

namespace graphics_support {

// Binds the type-free probe interface to one concrete record type, so the type is named only where
// the probe is instantiated. Reads and writes start from a freshly built distinct record, and
// nothing is kept between calls. An image edited by a case can therefore be checked against a
// record rebuilt here, as long as distinctRecord yields equal values each time.
template <typename Record>
class TypedRecordProbe final : public RecordProbe {
  public:
    WireImage image() const override { return WireImage::of(graphics_catalog::distinctRecord<Record>()); }

    ProbedRead readOverOld(const std::vector<uint8_t>& bytes, Selection keepsOld) const override {
        const Record sent = graphics_catalog::distinctRecord<Record>();
        const Record old = oldRecord<Record>();
        graphics_catalog::Parcel parcel = graphics_catalog::Parcel::ofBytes(bytes);
        // Starting from the old values makes a leaf the read never reaches show up as 77.
        Record read = old;
        ProbedRead probed;
        probed.status = read.readFromParcel(parcel);
        probed.end = parcel.position();
        // The selection may be stateful, as fromPath is, so it serves a single walk in wire order;
        // fromPath("cropRect3") expects 77 from that field onwards.
        probed.wrongLeaves = graphics_catalog::differences(read, blend(sent, old, std::move(keepsOld)));
        return probed;
    }

    ProbedWrite writeLimited(int32_t limit) const override {
        graphics_catalog::Parcel parcel;
        // The limit has to be set before the write it constrains.
        parcel.limit(limit);
        ProbedWrite probed;
        probed.status = graphics_catalog::distinctRecord<Record>().writeToParcel(parcel);
        // Taken whatever the status, so a failed write still shows what it left behind.
        probed.bytes = parcel.bytes();
        return probed;
    }
};

}  // namespace graphics_support

// Use at global scope, since it opens a namespace; Name is both the record type and the accessor
// function. The static probe is built on first call, so the returned reference stays valid
// afterwards.
#define VANTOREL_GRAPHICS_RECORD_PROBE(Name)                                                      \
    namespace graphics_support::probes {                                                           \
    const RecordProbe& Name() {                                                                    \
        static const TypedRecordProbe<aidl::vendor::vantorel::hardware::graphics::Name> probe;     \
        return probe;                                                                              \
    }                                                                                              \
    }
