#include "tools/render/view_page.h"

#include "tools/cli/report.h"
#include "tools/render/sparkline.h"
#include "tools/render/tree_json.h"
#include "tools/render/tree_render.h"
#include "tools/render/view_assets.h"
#include "tools/render/view_layout.h"
#include "tools/render/word_report.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <utility>

namespace graphics_parcel {

namespace {

std::string replaced(const std::string& text, const std::map<char, const char*>& with) {
    std::string out;
    for (const char c : text) {
        const auto found = with.find(c);
        if (found == with.end()) {
            out += c;
        } else {
            out += found->second;
        }
    }
    return out;
}

std::string base64(const Bytes& bytes, int64_t from, int64_t to) {
    static constexpr char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    out.reserve(static_cast<size_t>((to - from + 2) / 3 * 4));
    for (auto at = static_cast<size_t>(from); at < static_cast<size_t>(to); at += 3) {
        const size_t left = static_cast<size_t>(to) - at;
        uint32_t group = uint32_t{bytes[at]} << 16;
        if (left > 1) group |= uint32_t{bytes[at + 1]} << 8;
        if (left > 2) group |= bytes[at + 2];
        out += kDigits[group >> 18 & 63];
        out += kDigits[group >> 12 & 63];
        out += left > 1 ? kDigits[group >> 6 & 63] : '=';
        out += left > 2 ? kDigits[group & 63] : '=';
    }
    return out;
}

std::string range(int64_t from, int64_t to) {
    return "@" + std::to_string(from) + " to @" + std::to_string(to) + " (" + std::to_string(to - from) + " bytes)";
}

// What every page holds beside its records: the roles' names, the array
// summary's limits as decode prints them, and the bytes [from, to) that the
// input holds: nothing past its end, whatever a frame claimed.
Json pageData(const std::string& type, const Bytes& bytes, int64_t from, int64_t to) {
    to = std::min(to, static_cast<int64_t>(bytes.size()));
    from = std::min(from, to);
    Json roleList = Json::array();
    for (const RoleInfo& role : roles()) roleList.push_back({{"name", role.name}, {"meaning", role.meaning}});
    return {{"type", type},
            {"inputSize", bytes.size()},
            {"roles", roleList},
            {"arrays", {{"short", kShortArray}, {"shown", kShownElements}, {"sparkline", kSparklineWidth}}},
            {"bytes", {{"at", from}, {"base64", base64(bytes, from, to)}}}};
}

std::string html(const std::string& title, const Json& data) {
    // Inside the script element only "</script" or "<!--" could end the data
    // early; JSON has < > & only in strings, where the escapes mean the same.
    const std::string json = replaced(data.dump(), {{'<', "\\u003c"}, {'>', "\\u003e"}, {'&', "\\u0026"}});
    const std::string text = replaced(title, {{'<', "&lt;"}, {'>', "&gt;"}, {'&', "&amp;"}});
    const std::string page = kViewPage;
    const std::string titleMark = "@TITLE@", dataMark = "@DATA@";
    const size_t titleAt = page.find(titleMark), dataAt = page.find(dataMark);
    const size_t between = titleAt + titleMark.size();
    return page.substr(0, titleAt) + text + page.substr(between, dataAt - between) + json +
           page.substr(dataAt + dataMark.size());
}

}  // namespace

std::string viewPage(const std::string& title, const Reading& reading) {
    const WordMap map = wordMap(reading);
    const auto size = static_cast<int64_t>(reading.inputSize);
    const bool whole = size <= kViewMaxShown;
    const int64_t from = whole ? 0 : std::max<int64_t>(0, map.recordBegin() - kViewContext);
    const int64_t to = whole ? size : std::min({map.recordEnd() + kViewContext, from + kViewMaxShown, size});
    // Words begin on the 4-byte grid from --offset; the bytes shown start with the first of them.
    int64_t shownBegin = to, shownEnd = from;
    map.forEachWord(from, to, [&](const Word& word) {
        shownBegin = std::min(shownBegin, word.offset);
        shownEnd = std::max(shownEnd, word.offset + static_cast<int64_t>(word.size));
    });
    shownBegin = std::min(shownBegin, shownEnd);

    Json data = pageData(reading.decoded.root.label, reading.bytes, shownBegin, shownEnd);
    data.update(verdictJson(reading));
    data["offset"] = reading.offset;
    data["end"] = reading.decoded.end;
    data["record"] = valuesRead(reading.decoded.root);
    // In a stream what follows a record is the next one; after a record alone it is left over.
    data["trailing"] = reading.trailing;
    data["layouts"] = Json::array({recordLayout(reading, from, to)});
    data["records"] = Json::array({Json::array({reading.offset, reading.decoded.end, 0})});
    // What the page leaves out of a large input, before and after what it shows.
    data["shown"] = {{"before", shownBegin > 0 ? range(0, shownBegin) + " before the shown range" : ""},
                     {"after", shownEnd < size ? range(shownEnd, size) + " after it" : ""}};
    return html(title, data);
}

StreamPage::StreamPage(std::string type, const StreamInput& input)
    : type_(std::move(type)),
      input_(input),
      shownEnd_(input.offset),
      layoutBudget_(kLayoutFloor +
                    kLayoutBytesPerInputByte * (static_cast<int64_t>(input.bytes.size()) - input.offset)) {}

size_t StreamPage::layoutOf(const Reading& reading, int64_t end) {
    std::string layout = recordLayout(reading, reading.offset, end).dump();
    if (const auto known = layouts_.find(layout); known != layouts_.end()) return known->second;
    const auto size = static_cast<int64_t>(layout.size());
    if (layoutBytes_ + size > layoutBudget_) {
        // One stand-in for all records left out alike; it still says whether the record failed or warned.
        ++leftOut_;
        const std::string verdict = "this record's tree and words are left out of the page, which holds " +
                                    std::to_string(layoutBudget_) + " bytes of layouts for this stream; " +
                                    "`view --record` with its index shows it alone";
        Json tree = {{"id", 0}, {"path", type_}, {"heading", type_ + " @0"}, {"notes", Json::array()},
                     {"warnings", Json::array()}, {"children", Json::array()}, {"last", 0}};
        Json warnings = Json::array();
        if (!reading.warnings.empty()) warnings.push_back("its warnings are on standard error");
        layout = Json{{"failed", !reading.ok()}, {"verdict", verdict}, {"warnings", std::move(warnings)},
                      {"general", Json::array()}, {"tree", std::move(tree)}, {"words", Json::array()}}
                         .dump();
    } else {
        layoutBytes_ += size;
    }
    return layouts_.emplace(std::move(layout), layouts_.size()).first->second;
}

size_t StreamPage::logLineOf(const StreamRecord& record) {
    const auto [line, added] = logLines_.emplace(record.logLine->line, logLines_.size());
    if (added) {
        // The heading's log part, "line 5: 12-21 07:15:08.123 GraphicsHal pid 1234"; the page shows the rest itself.
        const std::string heading = recordHeading(record);
        logHeadings_.push_back(heading.substr(heading.find(", ") + 2));
    }
    return line->second;
}

void StreamPage::add(const StreamRecord& record) {
    const Reading& reading = record.reading;
    const auto size = static_cast<int64_t>(input_.bytes.size());
    // A record read whole ends where its frame does; of a failed one the
    // page shows what is left, as much as it shows of one record. Neither
    // reaches past the input, whatever a frame claims.
    const int64_t end = std::min(size, reading.ok() ? int64_t{reading.decoded.end} : reading.offset + kViewMaxShown);
    Json entry = {reading.offset, end, layoutOf(reading, end)};
    if (record.logLine) entry.push_back(logLineOf(record));
    records_ += (count_++ == 0 ? "" : ",") + entry.dump();
    shownEnd_ = std::max(shownEnd_, end);
    warnings_ += reading.warnings.size();
    if (!reading.warnings.empty()) ++warned_;
    if (!reading.ok()) {
        failed_ = record.index;
        failure_ = recordHeading(record) + ": " + failureText(reading.failure);
    }
}

std::string StreamPage::page(const std::string& title, int32_t position) const {
    Json data = pageData(type_, input_.bytes, input_.offset, shownEnd_);
    data["offset"] = input_.offset;
    std::vector<const std::string*> inOrder(layouts_.size());
    for (const auto& [layout, id] : layouts_) inOrder[id] = &layout;
    Json layouts = Json::array();
    for (const std::string* layout : inOrder) layouts.push_back(Json::parse(*layout));
    data["layouts"] = std::move(layouts);
    data["records"] = Json::parse("[" + records_ + "]");
    data["logLines"] = logHeadings_;
    const std::string across = warned_ > 0 ? " in " + std::to_string(warned_) + (warned_ == 1 ? " record" : " records") : "";
    const std::string verdict = failed_      ? failure_
                                : count_ == 0 ? "no record: the input ends at @" + std::to_string(input_.offset)
                                              : libraryVerdict(warnings_ + input_.warnings.size(), across);
    Json stream = {{"warnings", warnings_ + input_.warnings.size()},
                   {"verdict", verdict},
                   {"inputWarnings", input_.warnings}};
    if (failed_) stream["failure"] = *failed_;
    if (leftOut_ > 0) {
        stream["leftOut"] = std::to_string(leftOut_) +
                            (leftOut_ == 1 ? " record is drawn without its tree and words"
                                           : " records are drawn without their trees and words") +
                            ", to keep the page within its size";
    }
    const auto left = static_cast<int64_t>(input_.bytes.size()) - position;
    if (!failed_ && left > 0) stream["left"] = range(position, position + left) + " after them not read (--count)";
    data["stream"] = std::move(stream);
    return html(title, data);
}

}  // namespace graphics_parcel
