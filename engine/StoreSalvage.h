// Reading the rows of a damaged store straight from its bytes: the file and the write-ahead
// log beside it, page by page, without SQLite's checks. The store's schema is fixed (one
// table kv(key, value)), so a damaged header or first page is no obstacle: the page size is
// found from the pages themselves, the table's root is the second page when the schema
// cannot be read, the log's committed frames are laid over the file, and every page that
// still holds table cells is read, reached through the tree or not.
#pragma once

#include <string>
#include <vector>

namespace engine {

struct SalvagedRow {
    enum class Kind { Null, Integer, Real, Text, Blob };
    std::string key;
    Kind kind = Kind::Null;
    long long integer = 0;
    double real = 0;
    std::string bytes; // text or blob
    // Read from a page the table's tree reaches through sound pages; otherwise from a page
    // found by itself, which may hold a value older than one lost with its page.
    bool throughTree = false;
};

// Where the bytes of a row lie (its cell, the cell's pointer, its overflow pages), so that a
// trial can tell which rows a damage left readable.
struct CellPlace {
    struct Span {
        bool inLog; // in the log, else in the file
        size_t begin, end;
    };
    std::string key;
    std::vector<Span> spans;
};

// Every row that can be read from `file` (a store's bytes) and `log` (its "-wal" file's bytes,
// or empty), one per key; rows reached through the tree come before others of the same key.
std::vector<SalvagedRow> salvageRows(const std::string& file, const std::string& log);

// Where the bytes of each row the tree reaches lie, for a sound store.
std::vector<CellPlace> cellPlaces(const std::string& file, const std::string& log);

} // namespace engine
