// The persistent key-value store (string, integer, bool, float and double values) on
// SQLite: one row per key, every write committed at once, so a crash never loses or
// corrupts what was saved. A file that is not a readable store is moved aside, not reused.
#pragma once

#include <memory>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class KeyValueStore {
  public:
    // Opens (or creates) the store at `path`; ":memory:" keeps it in memory. A file that
    // cannot be used as a store is renamed to "<path>.corrupt" (".corrupt.1", ... when taken)
    // with one line on standard error, and a fresh store is started in its place. When even
    // that fails the store lives in memory for this run (again with one line on stderr).
    explicit KeyValueStore(const std::string& path);
    ~KeyValueStore();
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    // The store the game uses; the host installs it with the path of the save file.
    // Before that, a memory store stands in (nothing persists, one line on stderr).
    static KeyValueStore& shared();
    static void setShared(std::unique_ptr<KeyValueStore> store);

    // Readers return `defaultValue` when the key is absent or holds a value of another kind.
    std::string getStringForKey(const std::string& key, const std::string& defaultValue = "") const;
    int getIntegerForKey(const std::string& key, int defaultValue = 0) const;
    bool getBoolForKey(const std::string& key, bool defaultValue = false) const;
    float getFloatForKey(const std::string& key, float defaultValue = 0.0f) const;
    double getDoubleForKey(const std::string& key, double defaultValue = 0.0) const;

    void setStringForKey(const std::string& key, const std::string& value);
    void setIntegerForKey(const std::string& key, int value);
    void setBoolForKey(const std::string& key, bool value);
    void setFloatForKey(const std::string& key, float value);
    void setDoubleForKey(const std::string& key, double value);

    bool hasKey(const std::string& key) const;
    void removeKey(const std::string& key);

    // Every write is already committed when its setter returns; kept for callers that
    // flush after writing.
    void flush() {}

    const std::string& path() const { return path_; }

  private:
    enum class StoredKind { Absent, Integer, Real, Text };
    struct Stored {
        StoredKind kind = StoredKind::Absent;
        long long integer = 0;
        double real = 0;
        std::string text;
    };

    // Opens and checks the file; on failure `why` says what went wrong and nothing is open.
    bool openAt(const std::string& path, std::string& why);
    // Renames the closed store file (and any journal of it) to `aside`.
    bool moveAside(const std::string& aside);
    void close();
    Stored read(const std::string& key) const;
    template <typename Bind> void write(const std::string& key, Bind bindValue);

    std::string path_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* select_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
};

} // namespace engine
