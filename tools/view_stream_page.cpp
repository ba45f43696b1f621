/*
 * Reads a stream to its end, reports each record to the verdict, and draws one of them with
 * viewPage.
 */
#include "view_page.h"

#include "io.h"
#include "report.h"

namespace graphics_parcel {

std::string viewStreamPage(const std::string& title, RecordStream& stream, const StreamInput& input,
                           StreamVerdict& verdict) {
    StreamRecord record, shown;
    while (stream.next(record)) {
        verdict.record(record);
        // Keeps the first record unless one fails; a later failure replaces an earlier one.
        if (stream.records() == 1 || !record.reading.ok()) shown = record;
    }
    if (stream.records() == 0) throw UsageError("view --all: the input holds no bytes from --offset on");
    shown.reading.bytes = input.bytes;
    return viewPage(title + ", " + recordHeading(shown) + " of " + std::to_string(stream.records()) + " records",
                    shown.reading);
}

}  // namespace graphics_parcel
