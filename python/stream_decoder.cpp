/*
 * Gathers chunks of bytes and hands back the records they complete. feed() appends to the pending
 * bytes and close() marks the end; both go through read(), which decodes what is pending, drops
 * the decided bytes, moves the base position forward and has streamBatch build the result. The
 * record count and frame size vote carry over from one read to the next. Unless failures are
 * skipped, the first one stops the decoder: the pending input is discarded and later chunks give
 * empty batches.
 */
#include "python/stream_decoder.h"

#include "python/data_view.h"
#include "python/made_by_new.h"
#include "python/stream_batch.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vantorel_python {

namespace {

class StreamDecoder {
  public:
    StreamDecoder(const RecordType& type, ErrorMode mode) : type_(&type), mode_(mode) {}
    // Made by __new__ alone: a decoder of no type, which refuses every use.
    StreamDecoder() = default;

    py::object feed(py::handle chunk) {
        requireMade();
        if (closed_) throw py::value_error("feed() after close(): the stream has ended");
        const DataView bytes(chunk);
        if (stopped_) return emptyBatch();
        // Subtracting from the limit avoids an overflowing sum, and pending_ stays within the
        // limit, so the difference can't wrap. With 2147483000 bytes pending, a chunk of 647 fits
        // and one of 648 is refused before anything is stored.
        if (bytes.size() > static_cast<size_t>(INT32_MAX) - pending_.size()) {
            throw py::value_error("a StreamDecoder holds at most 2147483647 pending bytes; no record is that large");
        }
        pending_.insert(pending_.end(), bytes.bytes(), bytes.bytes() + bytes.size());
        return read(false);
    }

    py::object close() {
        requireMade();
        if (closed_) throw py::value_error("close() of a StreamDecoder already closed");
        py::object batch = stopped_ ? emptyBatch() : read(true);
        closed_ = true;
        return batch;
    }

    size_t pending() const { return requireMade().pending_.size(); }
    int64_t position() const { return requireMade().base_; }

  private:
    const StreamDecoder& requireMade() const {
        if (type_ == nullptr) throw py::type_error("this StreamDecoder was made by StreamDecoder.__new__ alone and reads no type: "
                                 "make one with StreamDecoder(cls, errors=...)");
        return *this;
    }

    py::object emptyBatch() const { return py::cast(Batch(*type_, type_->make(0), {})); }

    // The records these bytes complete; the undecided rest stays pending.
    py::object read(bool complete) {
        StreamPlan plan;
        plan.skip = mode_ == ErrorMode::Skip;
        plan.complete = complete;
        plan.frameSizes = frameSizes_;
        plan.origin = base_;
        StreamRead read;
        {
            py::gil_scoped_release released;
            read = type_->readStream(pending_.data(), pending_.size(), plan);
        }
        // Kept from before the updates below, since streamBatch needs the position and length of
        // the bytes just read.
        const int64_t base = base_;
        const auto size = static_cast<int64_t>(pending_.size());
        // With base_ 100, 50 bytes pending and pendingFrom 30, the first 30 are dropped, 20 stay
        // and base_ becomes 130; at the end of the stream all 50 go.
        const int64_t decided = complete ? size : read.pendingFrom;
        // Makes indices count from the stream's first record, so it must run before records_
        // grows: after 10 records, a failure at index 2 of this read becomes 12.
        for (FailedRecord& failed : read.failures) failed.index += records_;
        records_ += read.offsets.size() + read.failures.size();
        frameSizes_ = read.frameSizes;
        stopped_ = mode_ != ErrorMode::Skip && !read.failures.empty();
        pending_.erase(pending_.begin(), pending_.begin() + (stopped_ ? size : decided));
        base_ += stopped_ ? size : decided;
        // Comes last because it throws on a failure in raise mode: by then the state has moved on,
        // so no byte is decoded twice.
        return streamBatch(*type_, std::move(read), base, size, mode_);
    }

    // Points into the registry, which is never destroyed; null is what requireMade() checks for.
    const RecordType* type_ = nullptr;
    ErrorMode mode_ = ErrorMode::Raise;
    std::vector<uint8_t> pending_;
    int64_t base_ = 0;       // the stream's byte where the pending bytes begin
    size_t records_ = 0;     // records given so far, good and failed
    std::optional<graphics_catalog::FrameSizeVote> frameSizes_;  // of the good records so far
    bool stopped_ = false;   // at a failure, without skipping
    bool closed_ = false;
};

}  // namespace

void addStreamDecoder(py::module_& module) {
    auto decoderClass = py::class_<StreamDecoder>(module, "StreamDecoder",
                              "Records of one type from bytes that arrive in pieces: feed(chunk) gives a Batch of the\n"
                              "records the chunk completed, close() those the end decides, with a trailing partial\n"
                              "record raised (errors='raise'), kept as batch.failure ('stop') or in batch.failures\n"
                              "('skip'). Fed the same bytes in pieces of any size it gives exactly the records of one\n"
                              "decode_batch, holding only the bytes not yet decided on.")
            .def(py::init([](py::handle cls, py::handle errors) {
                     // Both arguments are checked here, so a bad class or mode fails at
                     // construction and not at the first feed().
                     return StreamDecoder(recordTypeOf(cls), errorMode(errors));
                 }),
                 py::arg("cls"), py::arg("errors") = py::str("raise"))
            .def("feed", &StreamDecoder::feed, py::arg("chunk"),
                 "The records this chunk completed, as a Batch (empty when none); offsets count from the\n"
                 "stream's first byte.")
            .def("close", &StreamDecoder::close,
                 "The end of the stream: the records still pending, and a trailing partial record's failure.")
            .def_property_readonly("pending", &StreamDecoder::pending, "Bytes held, not yet decided on.")
            .def_property_readonly("position", &StreamDecoder::position,
                                   "The stream's byte where the pending bytes begin.");
    ValueMadeByNew<StreamDecoder>::install(decoderClass);
}

}  // namespace vantorel_python
