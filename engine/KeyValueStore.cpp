// The SQLite key-value store: a single table kv(key, value) with one row per key, SQLite's
// own value types, and prepared statements for every access.
#include "engine/KeyValueStore.h"

#include <sqlite3.h>

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <system_error>

namespace engine {

namespace {

constexpr const char* kMemoryPath = ":memory:";

std::unique_ptr<KeyValueStore>& sharedStore() {
    static std::unique_ptr<KeyValueStore> store;
    return store;
}

template <typename Number> bool parseWhole(const std::string& text, Number& out) {
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, out);
    return error == std::errc() && stop == end && !text.empty();
}

// The first name of "<path>.corrupt", "<path>.corrupt.1", ... that is not taken, so an
// earlier moved-aside file is never overwritten.
std::string freeAsidePath(const std::string& path) {
    std::error_code error;
    std::string candidate = path + ".corrupt";
    for (int n = 1; std::filesystem::exists(candidate, error) && n < 1000; ++n) {
        candidate = path + ".corrupt." + std::to_string(n);
    }
    return candidate;
}

} // namespace

KeyValueStore::KeyValueStore(const std::string& path) : path_(path) {
    std::string why;
    if (openAt(path, why))
        return;
    std::error_code error;
    // Only a file is moved aside; a folder in the way is somebody's data, not a broken store.
    if (path != kMemoryPath && std::filesystem::is_regular_file(path, error)) {
        const std::string aside = freeAsidePath(path);
        if (moveAside(aside)) {
            std::fprintf(stderr,
                         "engine: settings store \"%s\" is unusable (%s); moved it to \"%s\" and started a "
                         "fresh one\n",
                         path.c_str(), why.c_str(), aside.c_str());
            if (openAt(path, why))
                return;
        }
    }
    std::fprintf(stderr,
                 "engine: cannot open settings store \"%s\" (%s); settings are kept in memory for this run\n",
                 path.c_str(), why.c_str());
    path_ = kMemoryPath;
    openAt(kMemoryPath, why);
}

KeyValueStore::~KeyValueStore() {
    close();
}

KeyValueStore& KeyValueStore::shared() {
    auto& store = sharedStore();
    if (!store) {
        std::fprintf(stderr,
                     "engine: no settings store was set up; using one in memory (nothing is saved)\n");
        store = std::make_unique<KeyValueStore>(kMemoryPath);
    }
    return *store;
}

void KeyValueStore::setShared(std::unique_ptr<KeyValueStore> store) {
    sharedStore() = std::move(store);
}

bool KeyValueStore::openAt(const std::string& path, std::string& why) {
    close();
    std::error_code error;
    if (path != kMemoryPath) {
        const auto parent = std::filesystem::path(path).parent_path();
        if (!parent.empty())
            std::filesystem::create_directories(parent, error);
    }
    auto fail = [&](const char* what) {
        why = what ? what : (db_ ? sqlite3_errmsg(db_) : "out of memory");
        close();
        return false;
    };
    if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        return fail(nullptr);
    }
    sqlite3_busy_timeout(db_, 1000);

    // quick_check reads every page, so a damaged file is caught here rather than at the
    // first read that happens to touch the damage.
    sqlite3_stmt* check = nullptr;
    if (sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &check, nullptr) != SQLITE_OK)
        return fail(nullptr);
    std::string verdict;
    if (sqlite3_step(check) == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(check, 0);
        verdict = text ? reinterpret_cast<const char*>(text) : "";
    } else {
        verdict = sqlite3_errmsg(db_);
    }
    sqlite3_finalize(check);
    if (verdict != "ok")
        return fail(verdict.c_str());

    if (sqlite3_exec(db_, "CREATE TABLE IF NOT EXISTS kv (key TEXT PRIMARY KEY NOT NULL, value)", nullptr,
                     nullptr, nullptr) != SQLITE_OK) {
        return fail(nullptr);
    }
    const bool prepared =
        sqlite3_prepare_v2(db_, "SELECT value FROM kv WHERE key = ?1", -1, &select_, nullptr) == SQLITE_OK &&
        sqlite3_prepare_v2(db_,
                           "INSERT INTO kv (key, value) VALUES (?1, ?2) "
                           "ON CONFLICT (key) DO UPDATE SET value = excluded.value",
                           -1, &upsert_, nullptr) == SQLITE_OK &&
        sqlite3_prepare_v2(db_, "DELETE FROM kv WHERE key = ?1", -1, &delete_, nullptr) == SQLITE_OK;
    if (!prepared)
        return fail(nullptr);
    return true;
}

bool KeyValueStore::moveAside(const std::string& aside) {
    close();
    std::error_code error;
    std::filesystem::rename(path_, aside, error);
    if (error)
        return false;
    // A leftover rollback journal or WAL belongs to the old file; left in place it would
    // be replayed into the fresh store.
    for (const char* suffix : {"-journal", "-wal", "-shm"}) {
        std::error_code ignored;
        if (std::filesystem::exists(path_ + suffix, ignored)) {
            std::filesystem::rename(path_ + suffix, aside + suffix, ignored);
        }
    }
    return true;
}

void KeyValueStore::close() {
    for (sqlite3_stmt** statement : {&select_, &upsert_, &delete_}) {
        sqlite3_finalize(*statement);
        *statement = nullptr;
    }
    if (db_)
        sqlite3_close(db_);
    db_ = nullptr;
}

KeyValueStore::Stored KeyValueStore::read(const std::string& key) const {
    Stored stored;
    if (!select_)
        return stored;
    sqlite3_reset(select_);
    sqlite3_bind_text(select_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    if (sqlite3_step(select_) == SQLITE_ROW) {
        switch (sqlite3_column_type(select_, 0)) {
        case SQLITE_INTEGER:
            stored.kind = StoredKind::Integer;
            break;
        case SQLITE_FLOAT:
            stored.kind = StoredKind::Real;
            break;
        case SQLITE_NULL:
            stored.kind = StoredKind::Absent;
            break;
        default:
            stored.kind = StoredKind::Text;
            break;
        }
        stored.integer = sqlite3_column_int64(select_, 0);
        stored.real = sqlite3_column_double(select_, 0);
        if (const unsigned char* text = sqlite3_column_text(select_, 0)) {
            stored.text.assign(reinterpret_cast<const char*>(text), sqlite3_column_bytes(select_, 0));
        }
    }
    sqlite3_reset(select_);
    return stored;
}

template <typename Bind> void KeyValueStore::write(const std::string& key, Bind bindValue) {
    if (!upsert_)
        return;
    sqlite3_reset(upsert_);
    sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    bindValue(upsert_);
    if (sqlite3_step(upsert_) != SQLITE_DONE) {
        std::fprintf(stderr, "engine: settings store \"%s\": cannot write \"%s\": %s\n", path_.c_str(),
                     key.c_str(), sqlite3_errmsg(db_));
    }
    sqlite3_reset(upsert_);
}

std::string KeyValueStore::getStringForKey(const std::string& key, const std::string& defaultValue) const {
    Stored stored = read(key);
    return stored.kind == StoredKind::Absent ? defaultValue : stored.text;
}

int KeyValueStore::getIntegerForKey(const std::string& key, int defaultValue) const {
    Stored stored = read(key);
    int value = defaultValue;
    switch (stored.kind) {
    case StoredKind::Integer:
        return static_cast<int>(stored.integer);
    case StoredKind::Real:
        return static_cast<int>(stored.real);
    case StoredKind::Text:
        return parseWhole(stored.text, value) ? value : defaultValue;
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
    case StoredKind::Integer:
    case StoredKind::Real:
        return stored.real;
    case StoredKind::Text:
        return parseWhole(stored.text, value) ? value : defaultValue;
    case StoredKind::Absent:
        break;
    }
    return defaultValue;
}

float KeyValueStore::getFloatForKey(const std::string& key, float defaultValue) const {
    return static_cast<float>(getDoubleForKey(key, defaultValue));
}

void KeyValueStore::setStringForKey(const std::string& key, const std::string& value) {
    write(key, [&](sqlite3_stmt* s) {
        sqlite3_bind_text(s, 2, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
    });
}

void KeyValueStore::setIntegerForKey(const std::string& key, int value) {
    write(key, [&](sqlite3_stmt* s) { sqlite3_bind_int64(s, 2, value); });
}

void KeyValueStore::setBoolForKey(const std::string& key, bool value) {
    write(key, [&](sqlite3_stmt* s) { sqlite3_bind_int64(s, 2, value ? 1 : 0); });
}

void KeyValueStore::setFloatForKey(const std::string& key, float value) {
    setDoubleForKey(key, value);
}

void KeyValueStore::setDoubleForKey(const std::string& key, double value) {
    write(key, [&](sqlite3_stmt* s) { sqlite3_bind_double(s, 2, value); });
}

bool KeyValueStore::hasKey(const std::string& key) const {
    return read(key).kind != StoredKind::Absent;
}

void KeyValueStore::removeKey(const std::string& key) {
    if (!delete_)
        return;
    sqlite3_reset(delete_);
    sqlite3_bind_text(delete_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    if (sqlite3_step(delete_) != SQLITE_DONE) {
        std::fprintf(stderr, "engine: settings store \"%s\": cannot remove \"%s\": %s\n", path_.c_str(),
                     key.c_str(), sqlite3_errmsg(db_));
    }
    sqlite3_reset(delete_);
}

} // namespace engine
