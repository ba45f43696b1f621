#include "io.h"

#include "catalog/parcel.h"
#include "quoting.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string_view>

namespace graphics_parcel {

namespace {

using File = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

std::string systemError(const std::string& what, const std::string& file) {
    return what + " " + printable(file) + ": " + std::strerror(errno);
}

// FILE opened for reading, or standard input.
class Input {
  public:
    explicit Input(const std::string& file) : name_(isStandardInput(file) ? "standard input" : file) {
        if (isStandardInput(file)) {
            in_ = stdin;
            return;
        }
        owned_.reset(std::fopen(file.c_str(), "rb"));
        if (!owned_) throw IoError(systemError("cannot open", file));
        in_ = owned_.get();
    }

    // The next chunk; empty at the end.
    std::string_view read(char (&chunk)[65536]) const {
        const size_t got = std::fread(chunk, 1, sizeof chunk, in_);
        if (got == 0 && std::ferror(in_)) throw IoError(systemError("cannot read", name_));
        return std::string_view(chunk, got);
    }

  private:
    File owned_{nullptr, std::fclose};
    std::FILE* in_ = nullptr;
    std::string name_;
};

}  // namespace

std::string tooLarge(const std::string& what, size_t limit) {
    return what + " is larger than " + std::to_string(limit >> 20) + " MiB (" + std::to_string(limit) +
           " bytes); no parcel record is that large";
}

std::string readInput(const std::string& file) {
    const Input input(file);
    std::string data;
    char chunk[65536];
    for (std::string_view got; !(got = input.read(chunk)).empty();) {
        if (got.size() > kMaxInput - data.size()) throw UsageError(tooLarge("input", kMaxInput));
        data.append(got);
    }
    return data;
}

void forEachInputLine(const std::string& file, const std::function<void(std::string_view)>& visit) {
    const Input input(file);
    std::string pending;  // the start of a line that continues in the next chunk
    size_t lines = 0;
    char chunk[65536];
    for (std::string_view got; !(got = input.read(chunk)).empty();) {
        for (size_t end; (end = got.find('\n')) != std::string_view::npos; got.remove_prefix(end + 1)) {
            ++lines;
            if (pending.empty()) {
                visit(got.substr(0, end));
                continue;
            }
            pending.append(got.substr(0, end));
            visit(pending);
            pending.clear();
        }
        if (got.size() > kMaxHexLine - pending.size()) {
            throw UsageError("--hex input: line " + std::to_string(lines + 1) + " is longer than " +
                             std::to_string(kMaxHexLine >> 20) + " MiB; break the hex text into lines");
        }
        pending.append(got);
    }
    if (!pending.empty()) visit(pending);
}

std::string hexLines(const std::vector<uint8_t>& bytes) {
    std::string text = graphics_catalog::hexWords(bytes);
    size_t words = 0;
    for (char& c : text) {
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
    std::FILE* out = std::fopen(file_.c_str(), "wb");
    if (out == nullptr) throw IoError(systemError("cannot write", file_));
    const bool written = std::fwrite(data.data(), 1, data.size(), out) == data.size() && std::fflush(out) == 0;
    if (std::fclose(out) != 0 || !written) throw IoError(systemError("cannot write", file_));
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
