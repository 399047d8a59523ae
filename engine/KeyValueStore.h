// The persistent key-value store (string, integer, bool, float and double values) on
// SQLite in write-ahead-log mode with normal syncing: a crash of the game loses nothing, a
// power cut may lose the last writes but never corrupts the file. One process at a time
// owns the file. A damaged file is mended or its rows recovered, never silently dropped.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

struct SalvagedRow;

class KeyValueStore {
  public:
    // Opens (or creates) the store at `path`; ":memory:" keeps it in memory. A damaged file
    // is repaired when only its index is hurt, else its readable rows are copied into a
    // fresh file and the damaged one is kept as "<path>.corrupt" (".corrupt.1", ... when
    // taken). A file that is busy (another copy of the game, a lock held past the wait),
    // unwritable or a symbolic link is left untouched and the store lives in memory for
    // this run. Each case says so in one line on standard error.
    explicit KeyValueStore(const std::string& path);
    ~KeyValueStore();
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    // The store the game uses; the host installs it with the path of the save file.
    // Before that, a memory store stands in (nothing persists, one line on stderr).
    static KeyValueStore& shared();
    static void setShared(std::unique_ptr<KeyValueStore> store);

    // Groups every write made while it lives into one commit; batches nest.
    class Batch {
      public:
        explicit Batch(KeyValueStore& store);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

      private:
        KeyValueStore& store_;
    };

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

    // A stored value as text, with its kind: "int", "real" (the shortest text that reads back
    // exactly) or "text". A recording starts with these, so its replay starts from the same store.
    struct Entry {
        std::string key;
        std::string kind;
        std::string value;
    };
    // Every key, in key order.
    std::vector<Entry> entries() const;
    // Writes an entry back; false (nothing written) when its value does not read as its kind.
    bool setEntry(const Entry& entry);

    // Every write outside a batch is already committed when its setter returns; kept for
    // callers that flush after writing.
    void flush() {}

    // Called after every commit that reaches the file (each write outside a batch, each
    // outermost batch that wrote something), e.g. to copy the file on to where a web page keeps it.
    void setCommitListener(std::function<void()> listener) { commitListener_ = std::move(listener); }

    // Run after each statement that writes to a file store (a row, BEGIN, COMMIT, ROLLBACK),
    // in every store of the process: a test ends the process there to see what a kill at
    // that moment leaves behind.
    static void setStatementHook(std::function<void()> hook);

    // The file in use, or ":memory:".
    const std::string& path() const { return path_; }
    // Why progress is not reaching the save file ("" while it is): a file store that fell
    // back to memory at open or after a failed write.
    const std::string& unsavedReason() const { return unsavedReason_; }
    // Keeps the rest of the run in memory, as after a failed write: the file stays as it was
    // last committed, the commit listener is not called again and unsavedReason() says `why`
    // (e.g. another copy of the game took the save over). Does nothing on a memory store.
    void stopSaving(const std::string& why);

  private:
    enum class StoredKind { Absent, Integer, Real, Text };
    struct Stored {
        StoredKind kind = StoredKind::Absent;
        long long integer = 0;
        double real = 0;
        std::string text;
    };
    struct Write {
        std::string key;
        Stored value; // Absent removes the key
    };
    enum class OpenResult { Open, Damaged, Unavailable };

    // Opens and checks `path` (repairing a hurt index); `why` says what went wrong.
    OpenResult openAt(const std::string& path, std::string& why);
    // Copies the readable rows of the damaged open file into a fresh one in its place.
    void recover(const std::string& why);
    // Continues in memory with a copy of what the open file holds; the file stays as it is.
    void fallBackToMemory(const std::string& why);
    // Makes the table and the statements on the open connection; the SQLite code.
    int prepareStatements();
    // The value in `column` of the current row of `statement`.
    static Stored storedFrom(sqlite3_stmt* statement, int column);
    static Stored storedFrom(const SalvagedRow& row);
    void close();
    Stored read(const std::string& key) const;
    void write(const std::string& key, Stored value);
    // Applies one write to the open connection; the SQLite result code.
    int apply(const Write& write);
    // Runs one statement without results on the open connection; the SQLite result code.
    int execute(const char* sql);
    void afterStatement();
    // After a failed write or commit: mends or leaves the file, then redoes the pending writes.
    void recoverFrom(int code);
    void beginBatch();
    void endBatch();
    void committed();

    std::string path_;
    std::string unsavedReason_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* select_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    int batchDepth_ = 0;
    // The writes of the open batch (or of the single write under way), redone after a
    // failure moved the store to a new connection.
    std::vector<Write> pending_;
    std::function<void()> commitListener_;
};

} // namespace engine
