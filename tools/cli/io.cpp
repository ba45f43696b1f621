/*
 * Reads bounded input and writes output that appears whole or not at all where the target allows
 * it. Input hands out chunks, which readInput() gathers and forEachInputLine() cuts into lines
 * with LineSplitter. Output only names a destination; OutputStream opens it, buffers, and needs
 * commit() at the end, since without it a replaced file stays as it was. System failures become
 * IoError with the text of errno, so errno must survive until the message is built.
 */
#include "tools/cli/io.h"

#include "catalog/parcel.h"
#include "tools/cli/quoting.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string_view>

namespace graphics_parcel {

namespace {

using File = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

std::string systemError(const std::string& what, const std::string& file) {
    return what + " " + printable(file) + ": " + std::strerror(errno);
}

// The mode a new file gets: what the umask leaves of rw for everyone.
mode_t newFileMode() {
    // The umask can only be read by setting it, so it is put back at once. A mask of 022 gives new
    // files 0644.
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

// "a" gives ".", "/a" gives "/", and "x/a" gives "x".
std::string folderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The file a chain of symbolic links ends at, whether it exists or not; a
// path that is no link is its own. A loop of links is an IoError.
std::string linkTarget(const std::string& path) {
    std::string at = path;
    for (int links = 0; links < 40; ++links) {
        struct stat status;
        // A path that cannot be examined is returned as it is, which is how a dangling link yields
        // the missing file it names.
        if (lstat(at.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) return at;
        std::string target(static_cast<size_t>(status.st_size) + 1, '\0');
        const ssize_t length = readlink(at.c_str(), target.data(), target.size());
        if (length < 0) throw IoError(systemError("cannot follow the link", path));
        target.resize(static_cast<size_t>(length));
        // A relative target counts from the link's own folder: /a/link pointing to b/c gives
        // /a/b/c.
        at = target[0] == '/' ? target : folderOf(at) + "/" + target;
    }
    // No system call failed here, so errno is set by hand for systemError().
    errno = ELOOP;
    throw IoError(systemError("cannot write", path));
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
        // Bytes read before an error are handed out first; the error is reported once a read
        // brings nothing.
        if (got == 0 && std::ferror(in_)) throw IoError(systemError("cannot read", name_));
        return std::string_view(chunk, got);
    }

  private:
    // Stays null for standard input, which is therefore not closed.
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
        // Compared by subtraction, which cannot wrap because data never exceeds kMaxInput. Exactly
        // 16 MiB is accepted.
        if (got.size() > kMaxInput - data.size()) throw UsageError(tooLarge("input", kMaxInput));
        data.append(got);
    }
    return data;
}

void forEachInputLine(const std::string& file, const std::function<void(std::string_view)>& visit) {
    const Input input(file);
    LineSplitter lines;
    char chunk[65536];
    for (std::string_view got; !(got = input.read(chunk)).empty();) lines.feed(got, visit);
    lines.finish(visit);
}

// The pieces "ab" and "c\nd" visit "abc" and leave "d" pending. A visited view points into the
// piece or into pending_, so it holds only during the call.
void LineSplitter::feed(std::string_view piece, const Visit& visit) {
    for (size_t end; (end = piece.find('\n')) != std::string_view::npos; piece.remove_prefix(end + 1)) {
        ++lines_;
        if (pending_.empty()) {
            visit(piece.substr(0, end));
            continue;
        }
        pending_.append(piece.substr(0, end));
        visit(pending_);
        pending_.clear();
    }
    if (piece.size() > kMaxHexLine - pending_.size()) {
        throw UsageError("--hex input: line " + std::to_string(lines_ + 1) + " is longer than " +
                         std::to_string(kMaxHexLine >> 20) + " MiB; break the hex text into lines");
    }
    pending_.append(piece);
}

void LineSplitter::finish(const Visit& visit) {
    if (!pending_.empty()) visit(pending_);
    pending_.clear();
}

std::string hexLines(const std::vector<uint8_t>& bytes) {
    std::string text = graphics_catalog::hexWords(bytes);
    size_t words = 0;
    for (char& c : text) {
        // Each eighth space becomes a line break, so words nine to sixteen make the second line.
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

void Output::write(std::string_view data) const {
    OutputStream stream(*this);
    stream.write(data);
    // If write() throws before this, the stream's destructor removes the temporary file.
    stream.commit();
}

OutputStream::OutputStream(const Output& output) : shownName_(output.file().empty() ? "standard output" : output.file()) {
    buffer_.reserve(kBuffer);
    const std::string& file = output.file();
    if (file.empty()) {
        fd_ = STDOUT_FILENO;
        return;
    }
    // A link is followed, dangling or not, so that the file it names is
    // written, not the link replaced.
    std::string resolved = linkTarget(file);
    struct stat existing;
    const bool exists = stat(resolved.c_str(), &existing) == 0;
    if (exists && (!S_ISREG(existing.st_mode) || existing.st_nlink > 1)) {
        // /dev/null, a pipe, a terminal: nothing to replace; a file of several names keeps them all.
        fd_ = open(resolved.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
        if (fd_ < 0) throw IoError(systemError("cannot write", file));
        owned_ = true;
        return;
    }
    // A file its owner made read-only stays unwritten, as it would be were it written in place.
    if (exists && access(resolved.c_str(), W_OK) != 0) throw IoError(systemError("cannot write", file));
    std::string name = resolved.substr(resolved.rfind('/') + 1);
    // The temporary shares the target's folder because rename() cannot cross file systems.
    // mkostemp() fills in the X's in place.
    std::string temporary = folderOf(resolved) + "/." + name + ".XXXXXX";
    fd_ = mkostemp(temporary.data(), O_CLOEXEC);
    if (fd_ < 0) throw IoError(systemError("cannot write", file));
    // mkostemp() creates the file for its owner alone, so the old file's mode, or a new file's, is
    // set explicitly.
    if (fchmod(fd_, exists ? existing.st_mode & 07777 : newFileMode()) != 0) {
        // fail() throws out of the constructor, so the destructor will not run and cleanup happens
        // here. errno is saved because close() and unlink() may change it.
        const int error = errno;
        close(fd_);
        unlink(temporary.c_str());
        errno = error;
        fail();
    }
    owned_ = true;
    temporary_ = std::move(temporary);
    target_ = std::move(resolved);
}

OutputStream::~OutputStream() {
    // Buffered data that was never flushed is dropped, not written.
    if (owned_) close(fd_);
    if (!temporary_.empty()) unlink(temporary_.c_str());
}

void OutputStream::fail() const {
    // A closed pipe gets its own type, so that main can end without a message.
    if (errno == EPIPE) throw OutputClosed(systemError("cannot write", shownName_));
    throw IoError(systemError("cannot write", shownName_));
}

void OutputStream::flush() {
    size_t done = 0;
    // write() may take only part of the data, so the loop goes on from `done`; a signal just
    // repeats the call.
    while (done < buffer_.size()) {
        const ssize_t wrote = ::write(fd_, buffer_.data() + done, buffer_.size() - done);
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote <= 0) fail();
        done += static_cast<size_t>(wrote);
    }
    buffer_.clear();
}

void OutputStream::commit() {
    flush();
    if (temporary_.empty()) return;
    // A file system that delays its errors reports them at the close.
    const int fd = fd_;
    // Cleared before close(), so that the destructor does not close the descriptor again if this
    // one fails.
    owned_ = false;
    if (close(fd) != 0) fail();
    if (rename(temporary_.c_str(), target_.c_str()) != 0) fail();
    // Cleared only after the rename, so that a failed one leaves the destructor a temporary to
    // remove.
    temporary_.clear();
}

Output bytesOutput(const std::string& file, bool hex) {
    Output output(file);
    if (!hex) output.refuseBinaryOnTerminal();
    return output;
}

void writeBytes(const Output& output, bool hex, const std::vector<uint8_t>& bytes) {
    if (hex) return output.write(hexLines(bytes));
    output.write(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

}  // namespace graphics_parcel
