// `list`: the record types as a table.
#include "tools/cli/exit_codes.h"
#include "tools/cli/io.h"
#include "tools/commands/commands.h"
#include "tools/model/record_table.h"

#include <algorithm>

namespace graphics_parcel {

namespace {

// Works in passes: every row is built first, header included, because a column's width is known
// only once its longest cell is.
int list(const ProgramOptions& program) {
    std::vector<std::vector<std::string>> rows = {{"TYPE", "FAMILY", "BYTES", "DESCRIPTOR", "CONTAINS"}};
    for (const RecordType& type : recordTypes()) {
        std::string contains;
        for (const std::string& name : type.contains) contains += (contains.empty() ? "" : ", ") + name;
        rows.push_back({type.name, type.family, std::to_string(type.wireSize), type.descriptor,
                        contains.empty() ? "-" : contains});
    }
    // Sized from the header, then indexed by each row's cells, so a new column must be added to
    // the header and to the record rows together.
    std::vector<size_t> widths(rows.front().size(), 0);
    for (const auto& row : rows) {
        for (size_t i = 0; i < row.size(); ++i) widths[i] = std::max(widths[i], row[i].size());
    }
    std::string out;
    for (const auto& row : rows) {
        // Pads to the column's width plus two: in a column 6 wide, a cell of 4 gets 6 + 2 - 4 = 4
        // spaces. The last cell is left unpadded, which avoids trailing blanks.
        for (size_t i = 0; i + 1 < row.size(); ++i) out += row[i] + std::string(widths[i] + 2 - row[i].size(), ' ');
        out += row.back() + "\n";
    }
    Output(program.output).write(out);
    return kSuccess;
}

}  // namespace

void addListCommand(Commands& commands) {
    ProgramOptions& program = commands.program();
    CommandLine command = commands.add(
            "list", "the record types: family, bytes of a complete record, descriptor, contained records",
            [&] { return list(program); });
    addOutputOption(command, program);
}

}  // namespace graphics_parcel
