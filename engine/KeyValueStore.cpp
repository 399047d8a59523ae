// The SQLite key-value store: a single table kv(key, value) with one row per key, SQLite's
// own value types, and prepared statements for every access.
#include "engine/KeyValueStore.h"

#include "engine/NumberText.h"
#include "engine/SaturatingInt.h"
#include "engine/StoreSalvage.h"

#include <sqlite3.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <system_error>
#include <vector>

namespace engine {

namespace {

namespace fs = std::filesystem;

// Stores typed values by key in SQLite and goes on working when the file cannot be used. The
// constructor opens the path and, depending on the result, keeps the file, rebuilds it from its
// readable rows or moves to a database in memory. Setters go through write, which notes the change
// in pending_ before applying it, so that recoverFrom can replay it onto the store that takes
// over. Getters go through read and convert the stored kind to the type asked for. The prepared
// statements belong to the current connection, so they are finalized and prepared again whenever
// it changes.
constexpr const char* kMemoryPath = ":memory:";
// How long a store locked by someone else is waited for before the run goes on in memory.
constexpr int kBusyWaitMilliseconds = 1500;
// Row ids past the largest one seen that recovery still probes.
constexpr long long kRowIdProbeMargin = 64;

std::function<void()>& statementHook() {
    static std::function<void()> hook;
    return hook;
}

// The static is created on the first call and starts out empty; shared and setShared both work on
// this one pointer.
std::unique_ptr<KeyValueStore>& sharedStore() {
    static std::unique_ptr<KeyValueStore> store;
    return store;
}

// Only a damaged file is mended or replaced; every other failure (a lock, a full disk, a
// read-only folder) leaves the file as it is.
bool isDamage(int code) {
    // SQLite keeps the primary code in the low byte and details above it: 267, an extended form of
    // SQLITE_CORRUPT, gives 11.
    const int primary = code & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// What went wrong, in words. A write past the file size limit (ulimit -f; the host ignores
// SIGXFSZ) fails with EFBIG, which SQLite reports as a plain write error: to the player it
// is a full disk.
std::string failureText(sqlite3* db, int code) {
    rlimit limit{};
    const int extended = db ? sqlite3_extended_errcode(db) : code;
    if (extended == SQLITE_IOERR_WRITE && getrlimit(RLIMIT_FSIZE, &limit) == 0 &&
        limit.rlim_cur != RLIM_INFINITY)
        return "database or disk is full (the file size limit is reached)";
    return db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
}

// At open, the store's own fixed statements fail only on a damaged header or schema: a plain
// error ("unsupported file format") or, on a file and folder this process may write, a
// read-only verdict (the header's write version).
bool isDamageAtOpen(int code, const std::string& path) {
    const int primary = code & 0xff;
    if (primary == SQLITE_ERROR || primary == SQLITE_FORMAT)
        return true;
    const std::string folder = fs::path(path).parent_path().string();
    return primary == SQLITE_READONLY && access(path.c_str(), W_OK) == 0 &&
           access(folder.empty() ? "." : folder.c_str(), W_OK) == 0;
}

// The first name of "<path>.corrupt", "<path>.corrupt.1", ... that is not taken, so an
// earlier moved-aside file is never overwritten.
std::string freeAsidePath(const std::string& path) {
    std::error_code error;
    std::string candidate = path + ".corrupt";
    // The error_code overload does not throw; a check that fails counts as "not there" and ends
    // the search.
    for (int n = 1; fs::exists(candidate, error) && n < 1000; ++n) {
        candidate = path + ".corrupt." + std::to_string(n);
    }
    return candidate;
}

// Renames a closed store file and the logs beside it; a log left in place would be
// replayed into the next store of that name.
bool moveStoreFiles(const std::string& from, const std::string& to) {
    std::error_code error;
    // The main file goes first: if it cannot be renamed, nothing has been moved yet and the caller
    // can still leave everything in place.
    fs::rename(from, to, error);
    if (error)
        return false;
    for (const char* suffix : {"-journal", "-wal", "-shm"}) {
        std::error_code ignored;
        // Logs often do not exist, and a failure to move one does not change the result, which
        // depends on the main file alone.
        if (fs::exists(from + suffix, ignored))
            fs::rename(from + suffix, to + suffix, ignored);
    }
    return true;
}

// `path` with every link in its folder part resolved; the file name stays as it is.
std::string withResolvedFolder(const std::string& path) {
    const fs::path file(path);
    std::error_code error;
    const fs::path folder =
        fs::canonical(file.parent_path().empty() ? fs::path(".") : file.parent_path(), error);
    return error ? path : (folder / file.filename()).string();
}

void copyDatabase(sqlite3* from, sqlite3* to) {
    if (sqlite3_backup* copy = sqlite3_backup_init(to, "main", from, "main")) {
        sqlite3_backup_step(copy, -1);
        sqlite3_backup_finish(copy);
    }
}

// Copies into `memory` what the store file at `path` holds, read from a copy of the file and
// its log in a temporary folder: a store that cannot be opened for writing (locked by another
// copy of the game, a read-only file, folder or mount) still shows its progress, and the file
// itself is never touched.
void copyFromSnapshot(const std::string& path, sqlite3* memory) {
    std::error_code error;
    if (fs::is_symlink(path, error) || !fs::is_regular_file(path, error))
        return;
    std::string folder = (fs::temp_directory_path(error) / "fenmarrow-store-XXXXXX").string();
    if (error || !mkdtemp(folder.data()))
        return;
    const std::string copy = (fs::path(folder) / "store.sqlite").string();
    if (fs::copy_file(path, copy, error)) {
        std::error_code noLog;
        fs::copy_file(path + "-wal", copy + "-wal", noLog);
        sqlite3* snapshot = nullptr;
        if (sqlite3_open_v2(copy.c_str(), &snapshot, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK)
            copyDatabase(snapshot, memory);
        sqlite3_close(snapshot);
    }
    fs::remove_all(folder, error);
}

// The bytes of a file ("" when it cannot be read).
std::string fileContent(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The first line of `PRAGMA integrity_check` ("ok" for a sound file); the SQLite code.
int integrityCheck(sqlite3* db, std::string& verdict) {
    sqlite3_stmt* check = nullptr;
    int code = sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &check, nullptr);
    if (code == SQLITE_OK) {
        code = sqlite3_step(check);
        if (code == SQLITE_ROW) {
            const unsigned char* text = sqlite3_column_text(check, 0);
            verdict = text ? reinterpret_cast<const char*>(text) : "";
            std::replace(verdict.begin(), verdict.end(), '\n', ' '); // said in one line
            code = SQLITE_OK;
        }
    }
    sqlite3_finalize(check);
    return code;
}

} // namespace

KeyValueStore::KeyValueStore(const std::string& path) : path_(path) {
    std::string why;
    const OpenResult result = openAt(path, why);
    // A store asked to be in memory has no fallback: if even that open fails, db_ stays null,
    // reads give their defaults and writes are dropped with a message.
    if (result == OpenResult::Open || path == kMemoryPath)
        return;
    if (result == OpenResult::Damaged) {
        recover(why);
        return;
    }
    fallBackToMemory(why);
}

KeyValueStore::~KeyValueStore() {
    close();
}

KeyValueStore& KeyValueStore::shared() {
    // Bound by reference, so the store created below lands in the shared pointer itself.
    auto& store = sharedStore();
    if (!store) {
        std::fprintf(stderr,
                     "engine: no settings store was set up; using one in memory (nothing is saved)\n");
        store = std::make_unique<KeyValueStore>(kMemoryPath);
    }
    return *store;
}

void KeyValueStore::setShared(std::unique_ptr<KeyValueStore> store) {
    // The store held before is destroyed here, which closes its database; references obtained from
    // shared() must not be used after this.
    sharedStore() = std::move(store);
}

KeyValueStore::OpenResult KeyValueStore::openAt(const std::string& path, std::string& why) {
    close();
    const bool onDisk = path != kMemoryPath;
    std::error_code error;
    if (onDisk) {
        if (fs::is_symlink(path, error)) {
            why = "it is a symbolic link";
            return OpenResult::Unavailable;
        }
        const auto parent = fs::path(path).parent_path();
        if (!parent.empty())
            fs::create_directories(parent, error);
    }
    // SQLite's no-follow check refuses a link anywhere in the path, so the folder is
    // resolved first: a linked data folder (or home) is fine, a linked file is not.
    const std::string openPath = onDisk ? withResolvedFolder(path) : path;
    auto fail = [&](int code) {
        why = failureText(db_, code);
        if ((code & 0xff) == SQLITE_BUSY)
            why += "; is another copy of the game running?";
        close();
        return isDamage(code) || isDamageAtOpen(code, openPath) ? OpenResult::Damaged
                                                                : OpenResult::Unavailable;
    };
    int code = sqlite3_open_v2(openPath.c_str(), &db_,
                               SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW, nullptr);
    if (code != SQLITE_OK)
        return fail(code);
    sqlite3_busy_timeout(db_, kBusyWaitMilliseconds);
    if (onDisk) {
        // The exclusive lock taken here is held until close: a second copy of the game
        // waits, then runs from memory instead of writing over this one's progress.
        code = sqlite3_exec(db_,
                            "PRAGMA locking_mode = EXCLUSIVE; PRAGMA journal_mode = WAL; "
                            "PRAGMA synchronous = NORMAL; BEGIN EXCLUSIVE; COMMIT",
                            nullptr, nullptr, nullptr);
        if (code != SQLITE_OK)
            return fail(code);
    }

    // integrity_check reads every page and matches every index against its table, so a
    // damaged file is caught here rather than at the first read that touches the damage.
    std::string verdict;
    if ((code = integrityCheck(db_, verdict)) != SQLITE_OK)
        return fail(code);
    if (verdict != "ok") {
        // A hurt index is rebuilt from its table; damage to the rows needs a recovery.
        std::string after;
        if (sqlite3_exec(db_, "REINDEX", nullptr, nullptr, nullptr) != SQLITE_OK ||
            integrityCheck(db_, after) != SQLITE_OK || after != "ok") {
            why = verdict;
            close();
            return OpenResult::Damaged;
        }
        std::fprintf(stderr, "engine: settings store \"%s\": rebuilt its damaged index (%s)\n", path.c_str(),
                     verdict.c_str());
    }
    if ((code = prepareStatements()) != SQLITE_OK)
        return fail(code);
    return OpenResult::Open;
}

int KeyValueStore::prepareStatements() {
    int code;
    // The value column has no declared type, so SQLite keeps integers, reals and text as they are
    // bound. The chain stops at the first failure; statements prepared up to then stay in their
    // members, and the callers release them through close.
    if ((code = sqlite3_exec(db_, "CREATE TABLE IF NOT EXISTS kv (key TEXT PRIMARY KEY NOT NULL, value)",
                             nullptr, nullptr, nullptr)) != SQLITE_OK ||
        (code = sqlite3_prepare_v2(db_, "SELECT value FROM kv WHERE key = ?1", -1, &select_, nullptr)) !=
            SQLITE_OK ||
        (code = sqlite3_prepare_v2(db_,
                                   "INSERT INTO kv (key, value) VALUES (?1, ?2) "
                                   "ON CONFLICT (key) DO UPDATE SET value = excluded.value",
                                   -1, &upsert_, nullptr)) != SQLITE_OK ||
        (code = sqlite3_prepare_v2(db_, "DELETE FROM kv WHERE key = ?1", -1, &delete_, nullptr)) !=
            SQLITE_OK) {
        return code;
    }
    return SQLITE_OK;
}

void KeyValueStore::recover(const std::string& why) {
    close();
    // Copied as SQLite values so that every row keeps its type. The rows read from the bytes
    // through the table's tree come first (they see past a damaged header or first page and
    // take the log's commits), then what SQLite itself still reads, then rows on pages the
    // tree no longer reaches.
    const std::string resolved = withResolvedFolder(path_);
    const std::vector<SalvagedRow> salvaged =
        salvageRows(fileContent(resolved), fileContent(resolved + "-wal"));
    std::map<std::string, Stored> found;
    for (const SalvagedRow& row : salvaged) {
        if (row.throughTree)
            found.try_emplace(row.key, storedFrom(row));
    }
    {
        sqlite3* damaged = nullptr;
        if (sqlite3_open_v2(resolved.c_str(), &damaged, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOFOLLOW,
                            nullptr) == SQLITE_OK) {
            sqlite3_exec(damaged, "PRAGMA locking_mode = EXCLUSIVE", nullptr, nullptr, nullptr);
            // Each statement yields rowid, key, value until it ends or meets the damage.
            auto collect = [&](sqlite3_stmt* statement, long long& largestRowId) {
                while (sqlite3_step(statement) == SQLITE_ROW) {
                    const unsigned char* key = sqlite3_column_text(statement, 1);
                    if (!key)
                        continue;
                    largestRowId = std::max(largestRowId, sqlite3_column_int64(statement, 0));
                    found.try_emplace(reinterpret_cast<const char*>(key), storedFrom(statement, 2));
                }
            };
            long long largestRowId = 0;
            for (const char* scan :
                 {"SELECT rowid, key, value FROM kv", "SELECT rowid, key, value FROM kv ORDER BY key"}) {
                sqlite3_stmt* statement = nullptr;
                if (sqlite3_prepare_v2(damaged, scan, -1, &statement, nullptr) == SQLITE_OK)
                    collect(statement, largestRowId);
                sqlite3_finalize(statement);
            }
            sqlite3_stmt* probe = nullptr;
            if (sqlite3_prepare_v2(damaged, "SELECT rowid, key, value FROM kv WHERE rowid = ?1", -1, &probe,
                                   nullptr) == SQLITE_OK) {
                for (long long id = 1; id <= largestRowId + kRowIdProbeMargin; ++id) {
                    sqlite3_reset(probe);
                    sqlite3_bind_int64(probe, 1, id);
                    collect(probe, largestRowId);
                }
            }
            sqlite3_finalize(probe);
        }
        sqlite3_close(damaged);
    }
    for (const SalvagedRow& row : salvaged)
        found.try_emplace(row.key, storedFrom(row));
    std::vector<Write> rows;
    for (auto& [key, value] : found)
        rows.push_back(Write{key, std::move(value)});

    const std::string damagedPath = path_;
    const std::string aside = freeAsidePath(damagedPath);
    if (!moveStoreFiles(damagedPath, aside)) {
        fallBackToMemory(why + "; it cannot be moved aside");
    } else {
        std::string openWhy;
        if (openAt(damagedPath, openWhy) != OpenResult::Open)
            fallBackToMemory(openWhy);
        if (rows.empty()) {
            std::fprintf(stderr,
                         "engine: settings store \"%s\" is unusable (%s); moved it to \"%s\" and started a "
                         "fresh one\n",
                         damagedPath.c_str(), why.c_str(), aside.c_str());
        } else {
            std::fprintf(stderr,
                         "engine: settings store \"%s\" was damaged (%s); recovered %zu values into a fresh "
                         "store and kept the damaged file as \"%s\"\n",
                         damagedPath.c_str(), why.c_str(), rows.size(), aside.c_str());
        }
    }
    execute("BEGIN");
    for (const Write& row : rows)
        apply(row);
    execute("COMMIT");
}

void KeyValueStore::fallBackToMemory(const std::string& why) {
    std::fprintf(
        stderr,
        "engine: cannot save to settings store \"%s\" (%s); progress of this run is kept in memory only\n",
        path_.c_str(), why.c_str());
    sqlite3* memory = nullptr;
    sqlite3_open(kMemoryPath, &memory);
    // What the file holds so far stays readable; the file itself is not touched again.
    if (db_ && memory)
        copyDatabase(db_, memory);
    else if (memory && path_ != kMemoryPath)
        copyFromSnapshot(path_, memory);
    close();
    db_ = memory;
    path_ = kMemoryPath;
    unsavedReason_ = why;
    if (db_ && prepareStatements() != SQLITE_OK)
        close();
}

void KeyValueStore::stopSaving(const std::string& why) {
    if (path_ != kMemoryPath)
        fallBackToMemory(why);
}

void KeyValueStore::close() {
    // Statements go first, because sqlite3_close refuses to close a connection that still has
    // some. Setting the pointers to null makes a second close harmless and lets read and apply see
    // that there is nothing to run.
    for (sqlite3_stmt** statement : {&select_, &upsert_, &delete_}) {
        sqlite3_finalize(*statement);
        *statement = nullptr;
    }
    if (db_)
        sqlite3_close(db_);
    db_ = nullptr;
}

KeyValueStore::Stored KeyValueStore::storedFrom(sqlite3_stmt* statement, int column) {
    Stored stored;
    // The type is asked for before any value is fetched, since the conversions below may make
    // SQLite's answer undefined.
    switch (sqlite3_column_type(statement, column)) {
    case SQLITE_INTEGER:
        stored.kind = StoredKind::Integer;
        break;
    case SQLITE_FLOAT:
        stored.kind = StoredKind::Real;
        break;
    case SQLITE_NULL:
        stored.kind = StoredKind::Absent;
        break;
    // A blob also ends up here and is treated as text.
    default:
        stored.kind = StoredKind::Text;
        break;
    }
    // All three forms are filled whatever the kind, with SQLite converting: an integer 42 also
    // gives 42.0 and "42". The string and double getters rely on this.
    stored.integer = sqlite3_column_int64(statement, column);
    stored.real = sqlite3_column_double(statement, column);
    // The length is asked for after the text, so it matches the converted form and keeps zero
    // bytes inside the value.
    if (const unsigned char* text = sqlite3_column_text(statement, column))
        stored.text.assign(reinterpret_cast<const char*>(text), sqlite3_column_bytes(statement, column));
    return stored;
}

KeyValueStore::Stored KeyValueStore::storedFrom(const SalvagedRow& row) {
    Stored stored;
    switch (row.kind) {
    case SalvagedRow::Kind::Integer:
        stored.kind = StoredKind::Integer;
        stored.integer = row.integer;
        stored.real = static_cast<double>(row.integer);
        stored.text = std::to_string(row.integer);
        break;
    case SalvagedRow::Kind::Real:
        stored.kind = StoredKind::Real;
        stored.real = row.real;
        stored.text = formatShortest(row.real);
        break;
    case SalvagedRow::Kind::Text:
    case SalvagedRow::Kind::Blob:
        stored.kind = StoredKind::Text;
        stored.text = row.bytes;
        break;
    case SalvagedRow::Kind::Null:
        break;
    }
    return stored;
}

std::vector<KeyValueStore::Entry> KeyValueStore::entries() const {
    std::vector<Entry> found;
    sqlite3_stmt* all = nullptr;
    if (!db_ ||
        sqlite3_prepare_v2(db_, "SELECT key, value FROM kv ORDER BY key", -1, &all, nullptr) != SQLITE_OK)
        return found;
    while (sqlite3_step(all) == SQLITE_ROW) {
        const unsigned char* key = sqlite3_column_text(all, 0);
        const Stored value = storedFrom(all, 1);
        // A row with a null value counts as missing here, just as it does for hasKey.
        if (!key || value.kind == StoredKind::Absent)
            continue;
        // Starts out as text and is replaced for numbers, so that their text comes from this code
        // rather than from SQLite's conversion.
        Entry entry{reinterpret_cast<const char*>(key), "text", value.text};
        if (value.kind == StoredKind::Integer)
            entry = {entry.key, "int", std::to_string(value.integer)};
        else if (value.kind == StoredKind::Real)
            entry = {entry.key, "real", formatShortest(value.real)};
        found.push_back(std::move(entry));
    }
    sqlite3_finalize(all);
    return found;
}

// Takes the kind words that entries produces: "int", "real" and "text". An unknown kind or a
// number that does not parse returns false before anything is written.
bool KeyValueStore::setEntry(const Entry& entry) {
    Stored value;
    if (entry.kind == "int") {
        value.kind = StoredKind::Integer;
        if (!parseNumber(entry.value, value.integer))
            return false;
    } else if (entry.kind == "real") {
        value.kind = StoredKind::Real;
        if (!parseNumber(entry.value, value.real))
            return false;
    } else if (entry.kind == "text") {
        value.kind = StoredKind::Text;
        value.text = entry.value;
    } else {
        return false;
    }
    write(entry.key, std::move(value));
    return true;
}

KeyValueStore::Stored KeyValueStore::read(const std::string& key) const {
    Stored stored;
    if (!select_)
        return stored;
    sqlite3_reset(select_);
    // SQLITE_TRANSIENT makes SQLite take its own copy, so the binding does not depend on how long
    // the caller's string lives.
    sqlite3_bind_text(select_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    // No row and a failed step look alike to the caller: the result stays Absent and the getter
    // returns its default.
    if (sqlite3_step(select_) == SQLITE_ROW)
        stored = storedFrom(select_, 0);
    // Ends the read at once; a statement left in the middle of its rows would keep a read
    // transaction open.
    sqlite3_reset(select_);
    return stored;
}

int KeyValueStore::apply(const Write& write) {
    sqlite3_stmt* statement = write.value.kind == StoredKind::Absent ? delete_ : upsert_;
    if (!statement)
        return SQLITE_MISUSE;
    sqlite3_reset(statement);
    sqlite3_bind_text(statement, 1, write.key.data(), static_cast<int>(write.key.size()), SQLITE_TRANSIENT);
    const Stored& value = write.value;
    switch (value.kind) {
    case StoredKind::Integer:
        sqlite3_bind_int64(statement, 2, value.integer);
        break;
    case StoredKind::Real:
        sqlite3_bind_double(statement, 2, value.real);
        break;
    case StoredKind::Text:
        sqlite3_bind_text(statement, 2, value.text.data(), static_cast<int>(value.text.size()),
                          SQLITE_TRANSIENT);
        break;
    case StoredKind::Absent:
        break;
    }
    const int code = sqlite3_step(statement);
    sqlite3_reset(statement);
    afterStatement();
    return code == SQLITE_DONE ? SQLITE_OK : code;
}

int KeyValueStore::execute(const char* sql) {
    const int code = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
    afterStatement();
    return code;
}

void KeyValueStore::afterStatement() {
    if (statementHook() && path_ != kMemoryPath)
        statementHook()();
}

void KeyValueStore::setStatementHook(std::function<void()> hook) {
    statementHook() = std::move(hook);
}

void KeyValueStore::write(const std::string& key, Stored value) {
    // A batch opens its transaction at its first write, so one that writes nothing (the game
    // screen's per-step one, mostly) costs no BEGIN and COMMIT.
    if (batchDepth_ > 0 && db_ && sqlite3_get_autocommit(db_))
        execute("BEGIN");
    pending_.push_back(Write{key, std::move(value)});
    if (const int code = apply(pending_.back()); code != SQLITE_OK)
        recoverFrom(code);
    if (batchDepth_ == 0) {
        pending_.clear();
        committed();
    }
}

void KeyValueStore::committed() {
    // The listener hears only of commits to a file; changes to a store in memory are not reported.
    if (commitListener_ && path_ != kMemoryPath)
        commitListener_();
}

void KeyValueStore::recoverFrom(int code) {
    const std::string why = failureText(db_, code);
    if (db_ && !sqlite3_get_autocommit(db_))
        execute("ROLLBACK");
    if (path_ == kMemoryPath) {
        // Nowhere left to fall back to (out of memory): the write is dropped.
        std::fprintf(stderr, "engine: settings store in memory: cannot write \"%s\": %s\n",
                     pending_.empty() ? "" : pending_.back().key.c_str(), why.c_str());
        return;
    }
    if (isDamage(code))
        recover(why);
    else
        fallBackToMemory(why);
    // The rolled-back writes go to the store that took over.
    if (batchDepth_ > 0)
        execute("BEGIN");
    for (const Write& write : pending_)
        apply(write);
}

void KeyValueStore::beginBatch() {
    // Only counts; the transaction itself is opened by the first write.
    ++batchDepth_;
}

void KeyValueStore::endBatch() {
    if (--batchDepth_ > 0)
        return;
    if (db_ && !sqlite3_get_autocommit(db_)) {
        if (const int code = execute("COMMIT"); code != SQLITE_OK)
            recoverFrom(code);
    }
    // A batch that wrote nothing (the game screen's per-step one, mostly) commits nothing.
    const bool wrote = !pending_.empty();
    pending_.clear();
    if (wrote)
        committed();
}

// Holds a reference, so the store must outlive the batch.
KeyValueStore::Batch::Batch(KeyValueStore& store) : store_(store) {
    store_.beginBatch();
}

KeyValueStore::Batch::~Batch() {
    // Running in the destructor ends the batch on every way out of the scope, including an early
    // return or an exception.
    store_.endBatch();
}

std::string KeyValueStore::getStringForKey(const std::string& key, const std::string& defaultValue) const {
    Stored stored = read(key);
    // Numbers come back in SQLite's text form, so a stored integer 7 reads as "7".
    return stored.kind == StoredKind::Absent ? defaultValue : stored.text;
}

int KeyValueStore::getIntegerForKey(const std::string& key, int defaultValue) const {
    Stored stored = read(key);
    int value = defaultValue;
    switch (stored.kind) {
    case StoredKind::Integer:
        return saturatingInt(stored.integer);
    case StoredKind::Real:
        return saturatingInt(stored.real);
    case StoredKind::Text:
        // Text that does not parse gives the default itself, whatever parseNumber may have left in
        // value.
        return parseNumber(stored.text, value) ? value : defaultValue;
    case StoredKind::Absent:
        break;
    }
    return defaultValue;
}

bool KeyValueStore::getBoolForKey(const std::string& key, bool defaultValue) const {
    Stored stored = read(key);
    switch (stored.kind) {
    case StoredKind::Integer:
        return stored.integer != 0;
    case StoredKind::Real:
        return stored.real != 0;
    case StoredKind::Text:
        // Only these four words are understood: the text "2" gives the default, although a stored
        // integer 2 counts as true.
        if (stored.text == "true" || stored.text == "1")
            return true;
        if (stored.text == "false" || stored.text == "0")
            return false;
        break;
    case StoredKind::Absent:
        break;
    }
    return defaultValue;
}

double KeyValueStore::getDoubleForKey(const std::string& key, double defaultValue) const {
    Stored stored = read(key);
    double value = defaultValue;
    switch (stored.kind) {
    // Integers share this case because storedFrom has already filled in real for them.
    case StoredKind::Integer:
    case StoredKind::Real:
        return stored.real;
    case StoredKind::Text:
        return parseNumber(stored.text, value) ? value : defaultValue;
    case StoredKind::Absent:
        break;
    }
    return defaultValue;
}

float KeyValueStore::getFloatForKey(const std::string& key, float defaultValue) const {
    // A double beyond the float range would overflow the cast.
    const double value = getDoubleForKey(key, defaultValue);
    // A stored 1e300 comes back as the largest float.
    return static_cast<float>(
        std::clamp<double>(value, std::numeric_limits<float>::lowest(), std::numeric_limits<float>::max()));
}

void KeyValueStore::setStringForKey(const std::string& key, const std::string& value) {
    // The two zeros are placeholders; apply binds only the field that belongs to the kind.
    write(key, Stored{StoredKind::Text, 0, 0, value});
}

void KeyValueStore::setIntegerForKey(const std::string& key, int value) {
    write(key, Stored{StoredKind::Integer, value, 0, {}});
}

void KeyValueStore::setBoolForKey(const std::string& key, bool value) {
    // Stored as an integer, so getIntegerForKey reads the same key as 1 or 0.
    setIntegerForKey(key, value ? 1 : 0);
}

void KeyValueStore::setFloatForKey(const std::string& key, float value) {
    // Widening a float to a double is exact, so getFloatForKey gives back the same number.
    setDoubleForKey(key, value);
}

void KeyValueStore::setDoubleForKey(const std::string& key, double value) {
    write(key, Stored{StoredKind::Real, 0, value, {}});
}

bool KeyValueStore::hasKey(const std::string& key) const {
    return read(key).kind != StoredKind::Absent;
}

void KeyValueStore::removeKey(const std::string& key) {
    // An empty Stored is also what read returns for a missing key, and apply turns it into a
    // DELETE. Removing a key that does not exist still succeeds and counts as a write.
    write(key, Stored{});
}

} // namespace engine
