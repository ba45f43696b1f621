// One record's benchmarks: write, read and round-trip speed through a reused
// parcel, beside the limit (copying the record's wire image, which no encoder
// can avoid) and, when protobuf is available, the peer (the same record as a
// protobuf message, serialised into a preallocated buffer and parsed into a
// reused message). Every benchmark reports bytes per second of its own wire
// data; `wire_bytes` is the size of one record on the wire. Only a record's
// own benchmark source includes this, with the record's header:
// VANTOREL_GRAPHICS_RECORD_BENCHMARKS defines what graphics_bench.cpp calls.
#pragma once

#include "catalog/parcel.h"
#include "catalog/samples.h"

#include "introspect/kind_traits.h"

#ifdef GRAPHICS_BENCH_PEER
#include "peer.h"
#endif

#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

namespace graphics_bench {

using graphics_catalog::Parcel;

// One record type's benchmark state, set up once and shared by its benchmarks.
template <typename Record>
struct Subject {
    Record source = graphics_catalog::distinctRecord<Record>();
    Record target;
    Parcel parcel;  // holds `source`, written once
    std::vector<uint8_t> image;
    std::vector<uint8_t> copy;

    Subject() {
        if (source.writeToParcel(parcel) != STATUS_OK) fail("write");
        image = parcel.bytes();
        copy.resize(image.size());
        parcel.seek(0);
        if (target.readFromParcel(parcel) != STATUS_OK || source != target) {
            fail("round trip");
        }
    }
    [[noreturn]] static void fail(const char* what) {
        throw std::runtime_error(graphics_introspect::typeName<Record>() + ": " + what + " failed");
    }
};

inline void report(benchmark::State& state, size_t wireBytes) {
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(wireBytes));
    state.counters["wire_bytes"] = static_cast<double>(wireBytes);
}

template <typename Body>
void add(const char* kind, const std::string& record, Body body) {
    benchmark::RegisterBenchmark((std::string(kind) + "/" + record).c_str(), body);
}

template <typename Record>
void addOurs(const std::shared_ptr<Subject<Record>>& subject, const std::string& name) {
    const size_t bytes = subject->image.size();
    add("ours_write", name, [subject, bytes](benchmark::State& state) {
        AParcel* parcel = subject->parcel;
        for (auto _ : state) {
            (void)AParcel_reset(parcel);
            if (subject->source.writeToParcel(parcel) != STATUS_OK) state.SkipWithError("write failed");
        }
        report(state, bytes);
    });
    add("ours_read", name, [subject, bytes](benchmark::State& state) {
        const AParcel* parcel = subject->parcel;
        for (auto _ : state) {
            (void)AParcel_setDataPosition(parcel, 0);
            if (subject->target.readFromParcel(parcel) != STATUS_OK) state.SkipWithError("read failed");
        }
        report(state, bytes);
    });
    add("ours_roundtrip", name, [subject, bytes](benchmark::State& state) {
        AParcel* parcel = subject->parcel;
        for (auto _ : state) {
            (void)AParcel_reset(parcel);
            binder_status_t status = subject->source.writeToParcel(parcel);
            (void)AParcel_setDataPosition(parcel, 0);
            if (status == STATUS_OK) status = subject->target.readFromParcel(parcel);
            if (status != STATUS_OK) state.SkipWithError("round trip failed");
        }
        report(state, bytes);
    });
}

// The limit: the wire image copied into a buffer of its size, and out again.
template <typename Record>
void addLimit(const std::shared_ptr<Subject<Record>>& subject, const std::string& name) {
    const size_t bytes = subject->image.size();
    auto copying = [subject, bytes](uint8_t* to, const uint8_t* from) {
        return [subject, bytes, to, from](benchmark::State& state) {
            for (auto _ : state) {
                std::memcpy(to, from, bytes);
                benchmark::DoNotOptimize(to);
                benchmark::ClobberMemory();
            }
            report(state, bytes);
        };
    };
    std::vector<uint8_t>& buffer = subject->copy;
    add("limit_write", name, copying(buffer.data(), subject->image.data()));
    add("limit_read", name, copying(subject->image.data(), buffer.data()));
}

#ifdef GRAPHICS_BENCH_PEER
template <typename Record>
struct PeerSubject {
    std::unique_ptr<peer::Message> source = peer::newMessage<Record>();
    std::unique_ptr<peer::Message> target = peer::newMessage<Record>();
    std::vector<uint8_t> buffer;

    explicit PeerSubject(const Record& record) {
        peer::toMessage(record, *source);
        buffer.resize(source->ByteSizeLong());
        Record back;
        if (!source->SerializeToArray(buffer.data(), static_cast<int>(buffer.size())) ||
            !target->ParseFromArray(buffer.data(), static_cast<int>(buffer.size()))) {
            Subject<Record>::fail("peer round trip");
        }
        peer::fromMessage(*target, back);
        if (record != back) Subject<Record>::fail("peer mapping");
    }
};

template <typename Record>
void addPeer(const Subject<Record>& subject, const std::string& name) {
    auto peerSubject = std::make_shared<PeerSubject<Record>>(subject.source);
    const size_t bytes = peerSubject->buffer.size();
    add("peer_write", name, [peerSubject, bytes](benchmark::State& state) {
        for (auto _ : state) {
            if (!peerSubject->source->SerializeToArray(peerSubject->buffer.data(), static_cast<int>(bytes))) {
                state.SkipWithError("serialise failed");
            }
        }
        report(state, bytes);
    });
    add("peer_read", name, [peerSubject, bytes](benchmark::State& state) {
        for (auto _ : state) {
            if (!peerSubject->target->ParseFromArray(peerSubject->buffer.data(), static_cast<int>(bytes))) {
                state.SkipWithError("parse failed");
            }
        }
        report(state, bytes);
    });
}
#endif

template <typename Record>
void addRecord() {
    auto subject = std::make_shared<Subject<Record>>();
    const std::string name = graphics_introspect::typeName<Record>();
    addOurs(subject, name);
    addLimit(subject, name);
#ifdef GRAPHICS_BENCH_PEER
    addPeer(*subject, name);
#endif
}

}  // namespace graphics_bench

#define VANTOREL_GRAPHICS_RECORD_BENCHMARKS(Name)                                   \
    namespace graphics_bench::records {                                              \
    void Name() { addRecord<aidl::vendor::vantorel::hardware::graphics::Name>(); }   \
    }
