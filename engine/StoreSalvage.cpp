// The store read page by page: SQLite's file format (big-endian b-tree pages, varints,
// records) and its write-ahead log (frames checked by their running checksum), read only as
// far as the bytes hold up.
#include "engine/StoreSalvage.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <set>

namespace engine {
namespace {

constexpr unsigned char kTableLeaf = 0x0d;
constexpr unsigned char kTableInterior = 0x05;
constexpr size_t kHeaderSize = 100;
constexpr size_t kWalHeaderSize = 32;
constexpr size_t kWalFrameHeaderSize = 24;
constexpr uint32_t kWalMagic = 0x377f0682;
// Depth at which walk() gives up, so a damaged child pointer cannot make the recursion run on;
// visited_ stops cycles separately.
constexpr int kDeepestTree = 20;
// The second page holds the table's root in every store this game makes.
constexpr uint32_t kUsualRoot = 2;

uint32_t be32(const unsigned char* p) {
    // Widening to uint32_t before the shift matters: a byte of 0x80 or more shifted 24 places as a
    // signed int would overflow.
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}
uint32_t le32(const unsigned char* p) {
    return uint32_t(p[3]) << 24 | uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0];
}
unsigned be16(const unsigned char* p) {
    return unsigned(p[0]) << 8 | p[1];
}

// A varint at `at` within [0, size); false when it runs past the end.
bool readVarint(const unsigned char* data, size_t size, size_t& at, uint64_t& value) {
    // Seven bits per byte, highest group first, with the top bit meaning that more follow: 0x81
    // 0x00 gives 1 * 128 + 0 = 128. On failure `at` has already moved, so callers abandon the
    // cell.
    value = 0;
    for (int i = 0; i < 9; ++i) {
        if (at >= size)
            return false;
        const unsigned char byte = data[at++];
        // The ninth byte gives all eight of its bits and has no continuation flag: 8 * 7 + 8 fills
        // the 64 bits exactly.
        if (i == 8) {
            value = value << 8 | byte;
            return true;
        }
        value = value << 7 | (byte & 0x7f);
        if (!(byte & 0x80))
            return true;
    }
    return true;
}

// One page as the newest committed state has it. It points into the caller's file or log string
// and owns nothing, so both strings must outlive the Salvage. A null `data` marks a page number
// that neither source supplies.
struct PageImage {
    const unsigned char* data = nullptr;
    size_t size = 0; // less than the page size for a truncated last page
    bool inLog = false;
    size_t offset = 0; // where the page starts in its source
};

struct Column {
    uint64_t type = 0;
    size_t length = 0;
};

// Body bytes taken by a value of this serial type. Types 8 and 9 are the constants 0 and 1 and
// take none; 10 and 11 are reserved and make the record invalid. From 12 on, even is blob and odd
// is text, and integer division serves both: 16 and 17 each give 2 bytes.
size_t columnLength(uint64_t type, bool& valid) {
    static constexpr size_t kIntegerLengths[] = {0, 1, 2, 3, 4, 6, 8, 8, 0, 0};
    valid = type != 10 && type != 11;
    if (type < 10)
        return kIntegerLengths[type];
    return type >= 12 ? static_cast<size_t>((type - 12) / 2) : 0;
}

// Filters out chance matches when arbitrary bytes are parsed as cells: a key must be non-empty and
// free of control characters. Bytes from 0x80 up pass, so UTF-8 keys are kept.
bool plausibleKey(const std::string& key) {
    if (key.empty())
        return false;
    for (unsigned char c : key) {
        if (c < 0x20 || c == 0x7f)
            return false;
    }
    return true;
}

// Reads one file and log under one assumed page size. The constructor builds the page table and
// the free list; read() then walks the tree and sweeps the remaining pages. Rows, places and
// schema entries all leave through readRecord(), which picks its output by which of the pointers
// rows_, places_ and schema_ are set.
class Salvage {
  public:
    Salvage(const std::string& file, const std::string& log, size_t pageSize) : pageSize_(pageSize) {
        const auto* bytes = reinterpret_cast<const unsigned char*>(file.data());
        // The 16 bytes compared include the terminating zero. When this fails, no other header
        // field is used: no bytes count as reserved and no free list is read.
        headerSound_ = file.size() >= kHeaderSize && std::memcmp(bytes, "SQLite format 3", 16) == 0;
        // Byte 20 of the header is the space reserved at the end of each page. A value of 64 or
        // more is taken as damage and ignored, which also keeps usable_ large enough for the
        // subtractions in readPayload().
        usable_ = pageSize_ - (headerSound_ && bytes[20] < 64 ? bytes[20] : 0);
        for (size_t offset = 0; offset < file.size(); offset += pageSize_)
            pages_.push_back({bytes + offset, std::min(pageSize_, file.size() - offset), false, offset});
        // The log goes on before the free list is followed, so that trunk pages are read in their
        // committed version.
        layLog(log);
        if (headerSound_)
            markFreePages(be32(bytes + 32));
    }

    void read(std::vector<SalvagedRow>* rows, std::vector<CellPlace>* places) {
        rows_ = rows;
        places_ = places;
        // The tree goes first so that its rows precede the swept ones, which lets salvageRows()
        // prefer them. The sweep starts at page 2 because page 1 holds the schema, and it reads
        // walked leaves again, so the same row can appear twice in rows_.
        walk(tableRoot(), 0);
        // Pages the walk did not reach, and slots past a page's own count: what damage to
        // the tree or a page header hid.
        for (uint32_t number = 2; number <= pages_.size(); ++number) {
            const PageImage* image = page(number);
            const bool indexPage =
                image && image->size > 0 && (image->data[0] == 0x0a || image->data[0] == 0x02);
            // Free pages are left out because they can still hold deleted rows, which would
            // otherwise come back.
            if (!free_.count(number) && !interior_.count(number) && !indexPage)
                readLeaf(number, false);
        }
    }

  private:
    const PageImage* page(uint32_t number) const {
        return number >= 1 && number <= pages_.size() && pages_[number - 1].data ? &pages_[number - 1]
                                                                                 : nullptr;
    }
    static size_t headerAt(uint32_t number) { return number == 1 ? kHeaderSize : 0; }

    // Lays the log's committed frames over the file's pages.
    void layLog(const std::string& log) {
        const auto* bytes = reinterpret_cast<const unsigned char*>(log.data());
        // The lowest bit of the magic number tells the byte order of the checksums, so it is
        // masked off here. A log written for another page size is ignored whole.
        if (log.size() < kWalHeaderSize || (be32(bytes) & ~1u) != kWalMagic || be32(bytes + 8) != pageSize_)
            return;
        const bool bigEndian = be32(bytes) & 1;
        // The checksum runs on from the log header through each frame, so s1 and s2 are carried
        // over and not reset. One bad frame therefore ends the usable log, since nothing after it
        // can be verified.
        uint32_t s1 = 0, s2 = 0;
        checksum(bigEndian, bytes, 24, s1, s2);
        if (s1 != be32(bytes + 24) || s2 != be32(bytes + 28))
            return;
        std::map<uint32_t, size_t> pending, committed;
        uint32_t committedSize = 0;
        const size_t frameSize = kWalFrameHeaderSize + pageSize_;
        for (size_t at = kWalHeaderSize; at + frameSize <= log.size(); at += frameSize) {
            const unsigned char* frame = bytes + at;
            // Each frame repeats the two salt values of the log header. Frames left from before
            // the log was restarted carry other salts and mark the end of the current content.
            if (std::memcmp(frame + 8, bytes + 16, 8) != 0)
                break;
            checksum(bigEndian, frame, 8, s1, s2);
            checksum(bigEndian, frame + kWalFrameHeaderSize, pageSize_, s1, s2);
            if (s1 != be32(frame + 16) || s2 != be32(frame + 20) || be32(frame) == 0)
                break;
            // Frames wait in `pending` until one with a non-zero database size commits them. With
            // frames for page 2 (size 0), page 5 (size 7) and page 3 (size 0), pages 2 and 5 are
            // committed, the store has 7 pages, and page 3 is dropped. A later frame for the same
            // page replaces the earlier one.
            pending[be32(frame)] = at + kWalFrameHeaderSize;
            if (const uint32_t size = be32(frame + 4); size != 0) {
                for (const auto& [number, offset] : pending)
                    committed[number] = offset;
                pending.clear();
                committedSize = size;
            }
        }
        if (committedSize == 0)
            return;
        // The last commit decides the page count. Shrinking drops the file's tail; growing adds
        // entries without data, which page() reports as nullptr unless a frame below fills them.
        pages_.resize(committedSize);
        for (const auto& [number, offset] : committed) {
            if (number <= pages_.size())
                pages_[number - 1] = {bytes + offset, pageSize_, true, offset};
        }
    }

    // Takes the words in pairs, each sum feeding the other, so the order of the data counts. The
    // byte order applies to the summed words; the stored sums themselves are big-endian in both
    // cases.
    static void checksum(bool bigEndian, const unsigned char* data, size_t size, uint32_t& s1, uint32_t& s2) {
        for (size_t i = 0; i + 8 <= size; i += 8) {
            s1 += (bigEndian ? be32(data + i) : le32(data + i)) + s2;
            s2 += (bigEndian ? be32(data + i + 4) : le32(data + i + 4)) + s1;
        }
    }

    void markFreePages(uint32_t trunk) {
        // A trunk page holds the next trunk's number, a count of leaves, then the leaf numbers.
        // The step limit, the failed insert on a page already seen and the size check on each
        // entry keep a damaged list from looping or reading past the page.
        for (size_t steps = 0; trunk != 0 && steps < pages_.size(); ++steps) {
            const PageImage* image = page(trunk);
            if (!image || image->size < 8 || !free_.insert(trunk).second)
                return;
            const uint32_t leaves = be32(image->data + 4);
            for (uint32_t i = 0; i < leaves && 8 + 4 * (i + 1) <= image->size; ++i)
                free_.insert(be32(image->data + 8 + 4 * i));
            trunk = be32(image->data);
        }
    }

    // The root of table kv as the schema on the first page names it, else the usual one.
    uint32_t tableRoot() {
        // Borrows readLeaf() for the schema: with schema_ set, readRecord() collects five-column
        // entries there instead of rows. The outputs are put aside meanwhile and must be restored
        // before the walk.
        std::vector<SalvagedRow>* rows = rows_;
        std::vector<CellPlace>* places = places_;
        std::vector<std::vector<std::string>> schema;
        schema_ = &schema;
        rows_ = nullptr;
        places_ = nullptr;
        readLeaf(1, true);
        schema_ = nullptr;
        rows_ = rows;
        places_ = places;
        for (const std::vector<std::string>& entry : schema) {
            if (entry.size() >= 4 && entry[0] == "table" && entry[1] == "kv") {
                const uint32_t root = static_cast<uint32_t>(std::strtoul(entry[3].c_str(), nullptr, 10));
                if (page(root))
                    return root;
            }
        }
        return kUsualRoot;
    }

    void walk(uint32_t number, int depth) {
        const PageImage* image = page(number);
        // A page already visited is skipped, so a damaged pointer back up the tree cannot cause a
        // loop or read a leaf twice as part of the tree.
        if (!image || depth > kDeepestTree || !visited_.insert(number).second)
            return;
        const size_t h = headerAt(number);
        if (image->size < h + 12)
            return;
        const unsigned char type = image->data[h];
        if (type == kTableLeaf) {
            readLeaf(number, true);
            return;
        }
        if (type != kTableInterior)
            return;
        interior_.insert(number);
        const unsigned count = be16(image->data + h + 3);
        for (unsigned i = 0; i < count && h + 12 + 2 * (i + 1) <= image->size; ++i) {
            // An interior cell begins with the number of its left child. The child to the right of
            // the last cell stands in the page header instead and is walked after the loop.
            const size_t cell = be16(image->data + h + 12 + 2 * i);
            if (cell + 4 <= image->size)
                walk(be32(image->data + cell), depth + 1);
        }
        walk(be32(image->data + h + 8), depth + 1);
    }

    // The cells of a table leaf: the slots its header counts (`counted`, through the tree),
    // else every slot up to the cells themselves, whatever the header says.
    void readLeaf(uint32_t number, bool counted) {
        const PageImage* image = page(number);
        if (!image)
            return;
        const size_t h = headerAt(number);
        if (image->size < h + 8)
            return;
        const bool soundHeader = image->data[h] == kTableLeaf;
        const unsigned declared = be16(image->data + h + 3);
        // Slots grow up from the header while cells fill the page from its end downwards. Each
        // sound cell lowers this bound, and an uncounted slot that would reach into it ends the
        // scan. With a lowest cell at 4050, a slot at 4049 is no longer a pointer.
        size_t lowestCell = usable_;
        for (unsigned slot = 0;; ++slot) {
            const size_t pointer = h + 8 + 2 * slot;
            const bool countedSlot = counted && soundHeader && slot < declared;
            if (!countedSlot && (pointer + 2 > lowestCell || pointer + 2 > image->size))
                break;
            if (countedSlot && pointer + 2 > image->size)
                break;
            const size_t cell = be16(image->data + pointer);
            // A cell must lie behind its own slot and before the reserved bytes. A bad pointer
            // skips this slot alone, as later ones may still be good.
            if (cell < pointer + 2 || cell >= usable_)
                continue;
            if (readCell(*image, cell, pointer, countedSlot))
                lowestCell = std::min(lowestCell, cell);
        }
    }

    // One table cell: its row (or schema entry); false when it is no sound cell of table kv.
    bool readCell(const PageImage& image, size_t cell, size_t pointer, bool throughTree) {
        size_t at = cell;
        uint64_t payloadSize = 0, rowid = 0;
        if (!readVarint(image.data, image.size, at, payloadSize) ||
            !readVarint(image.data, image.size, at, rowid))
            return false;
        // Rejects absurd lengths before any memory is set aside for them.
        if (payloadSize == 0 || payloadSize > (1u << 30))
            return false;
        std::vector<CellPlace::Span> ranges{
            {image.inLog, image.offset + pointer, image.offset + pointer + 2}};
        std::string payload;
        if (!readPayload(image, at, payloadSize, payload, ranges))
            return false;
        ranges.push_back({image.inLog, image.offset + cell, image.offset + at});
        return readRecord(payload, ranges, throughTree);
    }

    bool readPayload(const PageImage& image, size_t& at, uint64_t payloadSize, std::string& payload,
                     std::vector<CellPlace::Span>& ranges) {
        const size_t maxLocal = usable_ - 35;
        size_t local = payloadSize;
        if (payloadSize > maxLocal) {
            // SQLite's rule for how much of a long payload stays in the leaf, chosen to fill the
            // overflow pages. With 4096 usable bytes maxLocal is 4061 and minLocal 489: a payload
            // of 5000 gives k = 489 + 4511 % 4092 = 908, leaving 4092 bytes, exactly one overflow
            // page. For 4500, k is 4500, too much, so 489 stay.
            const size_t minLocal = (usable_ - 12) * 32 / 255 - 23;
            const size_t k = minLocal + (payloadSize - minLocal) % (usable_ - 4);
            local = k <= maxLocal ? k : minLocal;
        }
        if (at + local > image.size || at + local > usable_)
            return false;
        payload.assign(reinterpret_cast<const char*>(image.data + at), local);
        at += local;
        if (local == payloadSize)
            return true;
        if (at + 4 > image.size)
            return false;
        uint32_t next = be32(image.data + at);
        at += 4;
        // Each overflow page starts with the number of the next one, followed by up to usable_ - 4
        // bytes of payload. The step limit ends a chain that loops; a broken chain loses the whole
        // row, not part of its value.
        for (size_t steps = 0; payload.size() < payloadSize; ++steps) {
            const PageImage* overflow = page(next);
            if (!overflow || steps >= pages_.size() || overflow->size < usable_)
                return false;
            const size_t take = std::min<size_t>(payloadSize - payload.size(), usable_ - 4);
            payload.append(reinterpret_cast<const char*>(overflow->data + 4), take);
            ranges.push_back({overflow->inLog, overflow->offset, overflow->offset + 4 + take});
            next = be32(overflow->data);
        }
        return true;
    }

    bool readRecord(const std::string& payload, std::vector<CellPlace::Span>& ranges, bool throughTree) {
        const auto* data = reinterpret_cast<const unsigned char*>(payload.data());
        size_t at = 0;
        uint64_t headerSize = 0;
        if (!readVarint(data, payload.size(), at, headerSize) || headerSize > payload.size() ||
            headerSize < 2)
            return false;
        std::vector<Column> columns;
        size_t body = 0;
        while (at < headerSize) {
            Column column;
            bool valid = false;
            if (!readVarint(data, headerSize, at, column.type))
                return false;
            column.length = columnLength(column.type, valid);
            if (!valid || columns.size() >= 5)
                return false;
            body += column.length;
            columns.push_back(column);
        }
        // The column types must fill the header exactly and the values the rest of the payload.
        // This strict fit is what tells a real record from chance bytes in the sweep.
        if (at != headerSize || headerSize + body != payload.size())
            return false;
        std::vector<std::string> texts;
        size_t offset = headerSize;
        for (const Column& column : columns) {
            texts.push_back(payload.substr(offset, column.length));
            offset += column.length;
        }
        if (schema_) {
            if (columns.size() != 5)
                return false;
            // rootpage is an integer column: written out as text for the caller.
            SalvagedRow root;
            decode(columns[3].type, texts[3], root);
            texts[3] = std::to_string(root.integer);
            schema_->push_back(texts);
            return true;
        }
        // A row of kv has two columns, the first of them text, meaning an odd type from 13 up.
        if (columns.size() != 2 || columns[0].type < 13 || columns[0].type % 2 == 0 ||
            !plausibleKey(texts[0]))
            return false;
        SalvagedRow row;
        row.key = texts[0];
        row.throughTree = throughTree;
        decode(columns[1].type, texts[1], row);
        if (rows_)
            rows_->push_back(std::move(row));
        // Swept rows get no place, because a sweep meets the same cells again.
        if (places_ && throughTree)
            places_->push_back({texts[0], ranges});
        return true;
    }

    static void decode(uint64_t type, const std::string& bytes, SalvagedRow& row) {
        if (type == 0) {
            row.kind = SalvagedRow::Kind::Null;
        } else if (type <= 6) {
            // Integers are stored big-endian in 1, 2, 3, 4, 6 or 8 bytes. A single byte 0xfe gives
            // 254, its top bit is set, and filling the bits above turns it into -2. Eight bytes
            // need no filling, and a shift by 64 would be undefined.
            uint64_t value = 0;
            for (unsigned char byte : bytes)
                value = value << 8 | byte;
            const int bits = static_cast<int>(bytes.size() * 8);
            if (bits < 64 && (value >> (bits - 1)) & 1)
                value |= ~uint64_t(0) << bits; // sign extension
            row.kind = SalvagedRow::Kind::Integer;
            row.integer = static_cast<long long>(value);
        } else if (type == 7) {
            uint64_t value = 0;
            for (unsigned char byte : bytes)
                value = value << 8 | byte;
            // The bytes were put together by value, so copying the bits gives the right double
            // whatever the machine's byte order.
            std::memcpy(&row.real, &value, sizeof row.real);
            row.kind = SalvagedRow::Kind::Real;
        } else if (type == 8 || type == 9) {
            row.kind = SalvagedRow::Kind::Integer;
            row.integer = type == 9;
        } else {
            row.kind = type % 2 ? SalvagedRow::Kind::Text : SalvagedRow::Kind::Blob;
            row.bytes = bytes;
        }
    }

    size_t pageSize_;
    size_t usable_;
    bool headerSound_ = false;
    std::vector<PageImage> pages_;
    std::set<uint32_t> free_, visited_, interior_;
    std::vector<SalvagedRow>* rows_ = nullptr;
    std::vector<CellPlace>* places_ = nullptr;
    std::vector<std::vector<std::string>>* schema_ = nullptr;
};

// The page sizes worth a try: the header's, the log's, then every other one, the usual first.
std::vector<size_t> pageSizes(const std::string& file, const std::string& log) {
    std::vector<size_t> sizes;
    // Keeps powers of two from 512 to 65536, each once, so a damaged size field adds nothing and
    // the fixed list below does not repeat a size already found.
    auto add = [&](size_t size) {
        if (size >= 512 && size <= 65536 && (size & (size - 1)) == 0 &&
            std::find(sizes.begin(), sizes.end(), size) == sizes.end())
            sizes.push_back(size);
    };
    if (file.size() >= 18) {
        const unsigned field = be16(reinterpret_cast<const unsigned char*>(file.data()) + 16);
        // 65536 does not fit the 16-bit field, so the format writes it as 1.
        add(field == 1 ? 65536 : field);
    }
    if (log.size() >= 12)
        add(be32(reinterpret_cast<const unsigned char*>(log.data()) + 8));
    for (size_t size : {4096, 1024, 2048, 8192, 16384, 32768, 65536, 512})
        add(size);
    return sizes;
}

} // namespace

std::vector<SalvagedRow> salvageRows(const std::string& file, const std::string& log) {
    std::vector<SalvagedRow> best;
    size_t bestCount = 0;
    // Each candidate size is tried in full, and the one yielding the most distinct keys wins. On a
    // tie the earlier candidate stays, so the sizes named by the header and the log have
    // precedence.
    for (size_t pageSize : pageSizes(file, log)) {
        std::vector<SalvagedRow> rows;
        Salvage(file, log, pageSize).read(&rows, nullptr);
        // One row per key: one reached through the tree first, else the first found.
        std::map<std::string, size_t> index;
        std::vector<SalvagedRow> unique;
        for (SalvagedRow& row : rows) {
            // `index` maps a key to its position in `unique`, so a tree row can replace a swept
            // one in place without changing the order.
            auto [it, added] = index.try_emplace(row.key, unique.size());
            if (added)
                unique.push_back(std::move(row));
            else if (row.throughTree && !unique[it->second].throughTree)
                unique[it->second] = std::move(row);
        }
        if (unique.size() > bestCount) {
            bestCount = unique.size();
            best = std::move(unique);
        }
    }
    return best;
}

std::vector<CellPlace> cellPlaces(const std::string& file, const std::string& log) {
    std::vector<CellPlace> places;
    const std::vector<size_t> sizes = pageSizes(file, log);
    // Takes the first candidate without comparing others, which relies on the store being sound
    // and its header naming the real page size.
    if (!sizes.empty())
        Salvage(file, log, sizes.front()).read(nullptr, &places);
    return places;
}

} // namespace engine
