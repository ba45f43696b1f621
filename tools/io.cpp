/*
 * Reads a whole input under a byte limit and writes results to a file or standard output,
 * reporting stream failures as IoError and refused input or output as UsageError. An Output
 * remembers its first write and appends from then on, which lets ChunkedOutput send a long text
 * through it in pieces. For parcel bytes, bytesOutput does the terminal check up front and
 * writeBytes later uses the Output it returned.
 */
#include "io.h"

#include "catalog/parcel.h"
#include "quoting.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

namespace graphics_parcel {

namespace {

using File = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

// Call this straight after the failing operation, before another library call can change errno.
std::string systemError(const std::string& what, const std::string& file) {
    return what + " " + printable(file) + ": " + std::strerror(errno);
}

}  // namespace

std::string tooLarge(const std::string& what, size_t limit) {
    return what + " is larger than " + std::to_string(limit >> 20) + " MiB (" + std::to_string(limit) +
           " bytes); no parcel record is that large";
}

void checkHexBytes(size_t bytes) {
    if (bytes > kMaxInput) throw UsageError(tooLarge("the parcel data in the hex text", kMaxInput));
}

std::string readInput(const std::string& file, size_t limit) {
    const bool standardInput = isStandardInput(file);
    // Standard input stays out of the owner, which skips its deleter when null, so stdin is never
    // closed here.
    File owned(standardInput ? nullptr : std::fopen(file.c_str(), "rb"), std::fclose);
    if (!standardInput && !owned) throw IoError(systemError("cannot open", file));
    std::FILE* in = standardInput ? stdin : owned.get();
    std::string data;
    char chunk[65536];
    size_t got = 0;
    while ((got = std::fread(chunk, 1, sizeof chunk, in)) > 0) {
        // Checked before appending, so data never outgrows the limit and the subtraction cannot
        // wrap. With a limit of 100000, a first chunk of 65536 leaves room for 34464 more.
        if (got > limit - data.size()) {
            throw UsageError(tooLarge(limit == kMaxInput ? "input" : "the hex text", limit));
        }
        data.append(chunk, got);
    }
    if (std::ferror(in)) throw IoError(systemError("cannot read", standardInput ? "standard input" : file));
    return data;
}

std::string hexLines(const std::vector<uint8_t>& bytes) {
    std::string text = graphics_catalog::hexWords(bytes);
    size_t words = 0;
    for (char& c : text) {
        // Each eighth space becomes a line break: nine words have eight spaces, so the ninth word
        // starts the second line.
        if (c == ' ' && ++words % 8 == 0) c = '\n';
    }
    return text + "\n";
}

bool Output::terminal() const { return file_.empty() && isatty(STDOUT_FILENO) == 1; }

void Output::refuseBinaryOnTerminal() const {
    if (terminal()) {
        throw UsageError("refusing to write binary parcel bytes to a terminal; add --hex for hex text, or -o FILE");
    }
}

void Output::write(const std::string& data) const {
    if (file_.empty()) {
        // Buffered data reaches the device only at the flush, so that is where a full disk shows.
        if (std::fwrite(data.data(), 1, data.size(), stdout) != data.size() || std::fflush(stdout) != 0) {
            throw IoError(systemError("cannot write", "standard output"));
        }
        return;
    }
    // The first write replaces an existing file; later ones append to it.
    std::FILE* out = std::fopen(file_.c_str(), written_ ? "ab" : "wb");
    written_ = true;
    if (out == nullptr) throw IoError(systemError("cannot write", file_));
    const bool written = std::fwrite(data.data(), 1, data.size(), out) == data.size() && std::fflush(out) == 0;
    // fclose stands first so that it also runs after a failed write; the other way round, the
    // stream would leak.
    if (std::fclose(out) != 0 || !written) throw IoError(systemError("cannot write", file_));
}

// Callers must flush once after the last add: text below the chunk size is otherwise lost, as no
// destructor writes it.
void ChunkedOutput::flush() {
    // Also when nothing is pending, so that an empty output still creates its file.
    output_.write(pending_);
    pending_.clear();
}

Output bytesOutput(const std::string& file, bool hex) {
    Output output(file);
    if (!hex) output.refuseBinaryOnTerminal();
    return output;
}

void writeBytes(const Output& output, bool hex, const std::vector<uint8_t>& bytes) {
    output.write(hex ? hexLines(bytes) : std::string(bytes.begin(), bytes.end()));
}

}  // namespace graphics_parcel
