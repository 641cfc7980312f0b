// A CSV batch's bytes, read as a stream in pieces of any size, with small limits so that long
// fields and kept lines (in memory and in a temporary file) are met at every few bytes.
//
// Property: the streaming reader gives exactly the records that a second reader, written plainly
// over the whole input with the same rules, finds: each with its row number (a record a row;
// blank ones counted, not given), its fields, or that it is at fault. So no input loses a row,
// gives one twice, or numbers one wrongly, whatever a stray quote, an overlong field or a line
// ending ("\n", "\r\n", "\r") does before it.

#include "FuzzSupport.h"

#include "CsvReader.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace {

struct Record {
    int row = 0;
    std::vector<std::string> fields; // empty for a record at fault
    bool fault = false;
    bool operator==(const Record&) const = default;
};

// The position after the line ending at `i` ("\r\n" one ending), or the end.
std::size_t AfterEnding(std::string_view in, std::size_t i)
{
    if (i >= in.size())
        return in.size();
    return in[i] == '\r' && i + 1 < in.size() && in[i + 1] == '\n' ? i + 2 : i + 1;
}

std::size_t LineEnd(std::string_view in, std::size_t i)
{
    while (i < in.size() && in[i] != '\n' && in[i] != '\r')
        ++i;
    return i;
}

// The rules read straight off the whole input: a quoted field runs to the quote that is not
// doubled; one that never closes ends its row with the line of its opening quote; text after a
// closing quote ends its row with its line; a field longer than `limit` faults its row, which
// still ends where that field and its record really end.
FUZZ_NO_COVERAGE std::vector<Record> PlainRecords(std::string_view in, std::size_t limit)
{
    if (in.starts_with("\xEF\xBB\xBF"))
        in.remove_prefix(3);
    std::vector<Record> records;
    std::size_t i = 0;
    int row = 0;
    while (i < in.size()) {
        Record r{++row, {}, false};
        bool text = false, fault = false, ended = false;
        while (!ended) {
            std::string field;
            if (i < in.size() && in[i] == '"') {
                std::size_t j = i + 1;
                bool closed = false;
                for (; j < in.size(); ++j) {
                    if (in[j] != '"') {
                        field += in[j];
                    } else if (j + 1 < in.size() && in[j + 1] == '"') {
                        field += '"';
                        ++j;
                    } else {
                        closed = true;
                        break;
                    }
                }
                if (!closed) {
                    i = AfterEnding(in, LineEnd(in, i + 1));
                    records.push_back({row, {}, true});
                    r.fault = true;
                    break;
                }
                i = j + 1;
                if (i < in.size() && in[i] != ',' && in[i] != '\n' && in[i] != '\r') {
                    i = AfterEnding(in, LineEnd(in, i));
                    records.push_back({row, {}, true});
                    r.fault = true;
                    break;
                }
            } else {
                while (i < in.size() && in[i] != ',' && in[i] != '\n' && in[i] != '\r')
                    field += in[i++];
            }
            fault = fault || field.size() > limit;
            text = text || !field.empty();
            r.fields.push_back(std::move(field));
            if (i < in.size() && in[i] == ',') {
                ++i;
                continue;
            }
            i = AfterEnding(in, i);
            ended = true;
        }
        if (r.fault)
            continue;
        if (fault)
            records.push_back({row, {}, true});
        else if (text)
            records.push_back(std::move(r));
    }
    return records;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider in(data, size);
    const cli::CsvReader::Limits limits{in.ConsumeIntegralInRange<std::size_t>(1, 64),
                                        in.ConsumeIntegralInRange<std::size_t>(0, 64)};
    const std::size_t piece = in.ConsumeIntegralInRange<std::size_t>(1, 17);
    const std::string csv = in.ConsumeRemainingBytesAsString();

    cli::CsvReader reader([all = cli::ReadingBytes(csv), piece](char* into, std::size_t room) {
        return all(into, std::min(room, piece));
    }, limits);
    std::vector<Record> streamed;
    while (std::optional<cli::CsvRecord> r = reader.next())
        streamed.push_back(r->error ? Record{r->row, {}, true} : Record{r->row, std::move(r->fields), false});
    const std::vector<Record> expected = PlainRecords(csv, limits.fieldBytes);

    FUZZ_CHECK(reader.error() == 0, "a read of bytes in memory failed");
    for (std::size_t k = 0; k < std::max(streamed.size(), expected.size()); ++k) {
        FUZZ_CHECK(k < streamed.size(), "row %d lost (%zu records read, %zu expected)", expected[k].row,
                   streamed.size(), expected.size());
        FUZZ_CHECK(k < expected.size(), "row %d read that is not there", streamed[k].row);
        FUZZ_CHECK(streamed[k].row == expected[k].row, "record %zu numbered %d, not %d", k, streamed[k].row,
                   expected[k].row);
        FUZZ_CHECK(streamed[k].fault == expected[k].fault, "row %d %s", expected[k].row,
                   expected[k].fault ? "is at fault but was read" : "was refused");
        FUZZ_CHECK(streamed[k].fields == expected[k].fields, "row %d read with other fields", expected[k].row);
    }
    return 0;
}
