// What a command says on standard error about what it read, and the exit
// code that follows from it.
#pragma once

#include "tools/model/reading.h"
#include "tools/model/record_stream.h"

#include <cstddef>
#include <string>
#include <vector>

namespace graphics_parcel {

void printError(const std::string& message);

// "1 record", "3 records".
std::string plural(size_t count, const char* word);

// Prints each warning on standard error, prefixed with `source` when given,
// and then whether the library itself accepted the bytes.
void reportWarnings(const std::vector<std::string>& warnings, const std::string& source = "");
void reportLibraryVerdict(const Reading& reading, const std::string& source = "");
// "the library reads these bytes without error (STATUS_OK (0)); 2 warnings
// above from the inspector", for a successful read with that many warnings,
// `where` (" above") saying where they stand.
std::string libraryVerdict(size_t warnings, const std::string& where);

// The command's exit code once --strict has had its say over the warnings.
int strictly(bool strict, int code, size_t warnings);

// Prints the failure, the warnings and the library's verdict on standard
// error and gives the exit code for them.
int finish(bool strict, const Reading& reading);

// What a stream of records says on standard error, as it is read: the
// input's warnings first, then each record's failure and warnings, prefixed
// with the record's heading; and the exit code once it has ended.
class StreamVerdict {
  public:
    explicit StreamVerdict(const std::vector<std::string>& inputWarnings);

    void record(const StreamRecord& record);
    int finish(bool strict, const RecordStream& stream) const;

  private:
    size_t warnings_ = 0;
};

}  // namespace graphics_parcel
