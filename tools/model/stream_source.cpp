#include "tools/model/stream_source.h"

#include "tools/cli/interrupt.h"
#include "tools/cli/io.h"
#include "tools/cli/quoting.h"
#include "tools/cli/report.h"
#include "tools/model/hex_text.h"
#include "tools/model/reading.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <ctime>
#include <string_view>
#include <utility>

namespace graphics_parcel {

namespace {

constexpr size_t kChunk = size_t{1} << 16;

// How long a followed file's end is waited out before it is looked at again.
constexpr long kFollowPauseNanoseconds = 20'000'000;

// Offsets are a parcel's, 32-bit: the stream stops being readable past them.
constexpr int64_t kMaxStream = INT32_MAX;

}  // namespace

// FILE or standard input, read as a descriptor, so that a read returns what
// has arrived rather than waiting to fill a buffer.
class StreamSource::Reader {
  public:
    Reader(const std::string& file, bool follow)
        : name_(isStandardInput(file) ? "standard input" : file), follow_(follow) {
        if (follow && isStandardInput(file)) {
            throw UsageError("--follow waits at the end of a growing FILE; standard input ends when its writer "
                             "closes it, and is read as it arrives without --follow");
        }
        if (!isStandardInput(file)) {
            fd_ = open(file.c_str(), O_RDONLY | O_CLOEXEC);
            if (fd_ < 0) throw IoError("cannot open " + printable(file) + ": " + std::strerror(errno));
            owned_ = true;
        }
        struct stat status;
        live_ = follow || fstat(fd_, &status) != 0 || !S_ISREG(status.st_mode);
        if (live_) endReadingOnInterrupt();
    }
    ~Reader() {
        if (owned_) close(fd_);
    }
    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;

    bool live() const { return live_; }

    // What has arrived, at most `size` bytes, waiting for at least one; 0 at
    // the end of the input, or once SIGINT has come.
    size_t read(uint8_t* into, size_t size) const {
        while (!interrupted()) {
            const ssize_t got = ::read(fd_, into, size);
            if (got > 0) return static_cast<size_t>(got);
            if (got < 0 && errno == EINTR) continue;
            if (got < 0) throw IoError("cannot read " + printable(name_) + ": " + std::strerror(errno));
            if (!follow_) return 0;
            const timespec pause{0, kFollowPauseNanoseconds};
            nanosleep(&pause, nullptr);
        }
        return 0;
    }

  private:
    std::string name_;
    bool follow_;
    int fd_ = STDIN_FILENO;
    bool owned_ = false;
    bool live_ = false;
};

StreamSource::StreamSource(const InputOptions& input, bool follow, BadLine badLine)
    : reader_(std::make_unique<Reader>(input.file, follow)), badLine_(badLine), live_(reader_->live()) {
    const hex_text::ReadOptions hexOptions = hexReadOptions(input);
    if (input.hex) hex_ = std::make_unique<hex_text::HexTextReader>(hexOptions);
    // Parsed before the bytes are there, checked against them once they are.
    const int32_t offset = inputOffset(input.offset, INT32_MAX, warnings_);
    fill(std::max<int64_t>(offset, 1));
    if (end() < offset) inputOffset(input.offset, static_cast<size_t>(end()), warnings_);
    offset_ = offset;
    if (!hex_) {
        const std::string warning = textInsteadOfBytes(buffer_);
        if (!warning.empty()) warnings_.push_back(warning);
    }
}

StreamSource::StreamSource(std::vector<uint8_t> bytes, int32_t offset, std::vector<LogLine> logLines)
    : buffer_(std::move(bytes)), logLines_(logLines.begin(), logLines.end()), log_(!logLines.empty()),
      offset_(offset), ended_(true) {}

StreamSource::~StreamSource() = default;

int64_t StreamSource::fill(int64_t wanted) {
    while (end() < wanted && !ended_) readMore();
    return end();
}

void StreamSource::readMore() {
    if (!hex_) {
        const size_t had = buffer_.size();
        buffer_.resize(had + kChunk);
        const size_t got = reader_->read(buffer_.data() + had, kChunk);
        buffer_.resize(had + got);
        ended_ = got == 0;
    } else {
        uint8_t chunk[kChunk];
        const size_t got = reader_->read(chunk, sizeof chunk);
        // Once a line has ended the stream, the lines after it are not read.
        lines_.feed(std::string_view(reinterpret_cast<const char*>(chunk), got), [this](std::string_view line) {
            if (!ended_) readLine(line);
        });
        if (got == 0) endHexText();
    }
    if (end() > kMaxStream) {
        throw UsageError("the stream goes on past 2 GiB (" + std::to_string(kMaxStream) +
                         " bytes), beyond the 32-bit offsets of a parcel; split it into parts");
    }
}

void StreamSource::readLine(std::string_view line) {
    try {
        hex_->line(line);
    } catch (const hex_text::HexTextError& error) {
        badHexText(error, "the line");
    }
    addBytes(hex_->drain());
}

void StreamSource::addBytes(hex_text::HexText text) {
    buffer_.insert(buffer_.end(), text.bytes.begin(), text.bytes.end());
    for (LogLine& line : logLinesOf(text.lines)) logLines_.push_back(std::move(line));
    log_ = log_ || !logLines_.empty();
}

void StreamSource::badHexText(const hex_text::HexTextError& error, const char* leftOut) {
    const std::string what = "--hex input: " + std::string(error.what());
    if (badLine_ == BadLine::Ends) {
        error_ = what;
        ended_ = true;
        return;
    }
    ++badLines_;
    printError(what + "; " + leftOut + " is left out (--errors skip)");
}

void StreamSource::endHexText() {
    lines_.finish([this](std::string_view line) {
        if (!ended_) readLine(line);
    });
    ended_ = true;
    if (!error_.empty()) return;
    try {
        (void)hex_->finish();
        noteSkippedText();
    } catch (const hex_text::HexTextError& error) {
        // What the end of the text leaves unfinished: half a byte, or a hexdump's *.
        badHexText(error, "what it leaves unfinished");
    }
}

void StreamSource::noteSkippedText() {
    if (!hex_ || noted_) return;
    noted_ = true;
    for (const std::string& note : hex_->notes()) printError("note: --hex input: " + note);
}

void StreamSource::readToEnd() {
    while (!ended_) {
        base_ = end();
        buffer_.clear();
        logLines_.clear();
        readMore();
    }
}

void StreamSource::release(int64_t offset) {
    if (!reader_ || offset <= base_) return;
    // Moving the bytes kept to the front only once they are at most half of
    // the buffer costs each byte a bounded number of moves.
    const auto drop = static_cast<size_t>(std::min<int64_t>(offset - base_, static_cast<int64_t>(buffer_.size())));
    if (drop >= kChunk && 2 * drop >= buffer_.size()) {
        buffer_.erase(buffer_.begin(), buffer_.begin() + static_cast<std::ptrdiff_t>(drop));
        base_ += static_cast<int64_t>(drop);
    }
    while (logLines_.size() > 1 && static_cast<int64_t>(logLines_[1].firstByte) <= offset) logLines_.pop_front();
}

const LogLine* StreamSource::logLineAt(int64_t offset) const {
    const auto after = std::upper_bound(logLines_.begin(), logLines_.end(), offset,
                                        [](int64_t at, const LogLine& line) { return at < static_cast<int64_t>(line.firstByte); });
    return after == logLines_.begin() ? nullptr : &*std::prev(after);
}

std::vector<LogLine> StreamSource::logLinesIn(int64_t begin, int64_t end) const {
    std::vector<LogLine> lines;
    for (const LogLine& line : logLines_) {
        const auto first = static_cast<int64_t>(line.firstByte);
        if (first >= end) break;
        // The line before the first that begins inside holds `begin`.
        if (first <= begin) lines.clear();
        lines.push_back(line);
    }
    return lines;
}

std::optional<int64_t> StreamSource::nextLogLine(int64_t offset) {
    while (true) {
        const auto after = std::upper_bound(logLines_.begin(), logLines_.end(), offset,
                                            [](int64_t at, const LogLine& line) { return at < static_cast<int64_t>(line.firstByte); });
        if (after != logLines_.end()) return static_cast<int64_t>(after->firstByte);
        if (ended_) return std::nullopt;
        readMore();
    }
}

}  // namespace graphics_parcel
