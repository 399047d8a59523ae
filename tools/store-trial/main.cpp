// store-trial: damages copies of a store the way bad luck does (byte flips in the header,
// the b-tree pages and the free pages, truncations, zeroed pages, a log cut off by a kill
// beside a damaged file), opens each as the game does and counts what came back:
//   discarded    stores that came back empty although some row could still be read,
//   recoverable  rows whose own bytes (cell, pointer, overflow) the damage left as they were,
//                what a perfect recovery keeps,
//   lost         recoverable rows that did not come back with their value.
// usage: store-trial [--cases N] [--seed S] [--dir DIR] [--check] [--verbose]
// --check exits 1 unless nothing was discarded or lost and every store is writable again;
// --verbose names each case that lost anything.
#include "engine/KeyValueStore.h"
#include "engine/StoreSalvage.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using engine::KeyValueStore;
using Rows = std::map<std::string, KeyValueStore::Entry>;

constexpr size_t kPageSize = 4096;
constexpr const char* kKinds[] = {"header byte", "b-tree page", "free pages",
                                  "truncation",  "zeroed page", "log left by a kill"};
constexpr int kKindCount = 6;

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void writeFile(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Opens the store at `path` as the game does, its lines on stderr silenced.
Rows openAndRead(const fs::path& path, bool& unsaved) {
    std::fflush(stderr);
    const int saved = dup(STDERR_FILENO);
    const int quiet = open("/dev/null", O_WRONLY);
    dup2(quiet, STDERR_FILENO);
    Rows rows;
    {
        KeyValueStore store(path.string());
        unsaved = !store.unsavedReason().empty();
        for (KeyValueStore::Entry& entry : store.entries())
            rows[entry.key] = entry;
    }
    std::fflush(stderr);
    dup2(saved, STDERR_FILENO);
    close(quiet);
    close(saved);
    return rows;
}

// A store like a player's (records, gold, switches) with enough longer rows for an
// interior page, and free pages left by rows written and removed again.
void makeStore(const fs::path& path) {
    KeyValueStore store(path.string());
    {
        KeyValueStore::Batch batch(store);
        for (int level = 1; level <= 84; ++level)
            store.setStringForKey("level_" + std::to_string(level), std::to_string(level) + "-" +
                                                                        std::to_string(level % 4) + "-" +
                                                                        std::to_string(level * 137));
        store.setIntegerForKey("gold", 237);
        store.setIntegerForKey("score", 4100);
        store.setBoolForKey("levelstoreflag", true);
        store.setDoubleForKey("volume", 0.75);
        for (int i = 0; i < 60; ++i)
            store.setStringForKey("run_" + std::to_string(i), std::string(400, 'a' + i % 26));
        for (int i = 0; i < 24; ++i)
            store.setStringForKey("scratch_" + std::to_string(i), std::string(3000, 'z'));
    }
    KeyValueStore::Batch batch(store);
    for (int i = 0; i < 24; ++i)
        store.removeKey("scratch_" + std::to_string(i));
}

// The same store with a second run's commits left in its log by a kill.
void addLoggedRun(const fs::path& path) {
    const pid_t child = fork();
    if (child == 0) {
        KeyValueStore store(path.string());
        for (int i = 0; i < 12; ++i) {
            store.setIntegerForKey("gold", 1000 + i);
            store.setStringForKey("level_" + std::to_string(i + 1), "changed-" + std::to_string(i));
            store.setStringForKey("run_" + std::to_string(i), std::string(400, 'A' + i));
        }
        std::_Exit(0);
    }
    waitpid(child, nullptr, 0);
}

// Rows whose every byte is where and as it was: what a perfect recovery keeps.
std::vector<std::string> recoverableKeys(const std::string& file, const std::string& log,
                                         const std::string& damagedFile, const std::string& damagedLog) {
    std::vector<std::string> keys;
    for (const engine::CellPlace& place : engine::cellPlaces(file, log)) {
        bool intact = true;
        for (const engine::CellPlace::Span& span : place.spans) {
            const std::string& before = span.inLog ? log : file;
            const std::string& after = span.inLog ? damagedLog : damagedFile;
            intact = intact && span.end <= after.size() &&
                     after.compare(span.begin, span.end - span.begin, before, span.begin,
                                   span.end - span.begin) == 0;
        }
        if (intact)
            keys.push_back(place.key);
    }
    return keys;
}

struct Figures {
    int cases = 0;
    int discarded = 0;
    long recoverable = 0;
    long lost = 0;
    long keptBeyond = 0; // rows back although a byte of theirs was hit
    long revived = 0;    // removed rows that came back
    int unsaved = 0;     // stores left unwritable
};

void print(const char* name, const Figures& f) {
    std::printf("%-20s %4d cases: discarded %d / recoverable %ld / lost %ld  (kept beyond %ld, removed rows "
                "back %ld, left unsaved %d)\n",
                name, f.cases, f.discarded, f.recoverable, f.lost, f.keptBeyond, f.revived, f.unsaved);
}

} // namespace

int main(int argc, char** argv) {
    int cases = 500;
    unsigned seed = 1;
    bool check = false, verbose = false;
    fs::path dir = fs::temp_directory_path() / "fenmarrow-store-trial";
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--cases" && i + 1 < argc)
            cases = std::atoi(argv[++i]);
        else if (argument == "--seed" && i + 1 < argc)
            seed = static_cast<unsigned>(std::atoi(argv[++i]));
        else if (argument == "--dir" && i + 1 < argc)
            dir = argv[++i];
        else if (argument == "--check")
            check = true;
        else if (argument == "--verbose")
            verbose = true;
        else {
            std::fprintf(stderr,
                         "usage: store-trial [--cases N] [--seed S] [--dir DIR] [--check] [--verbose]\n");
            return 2;
        }
    }
    fs::remove_all(dir);
    fs::create_directories(dir / "case");
    const fs::path pristinePath = dir / "pristine.sqlite", loggedPath = dir / "logged.sqlite";
    makeStore(pristinePath);
    fs::copy_file(pristinePath, loggedPath);
    addLoggedRun(loggedPath);
    const std::string pristine = readFile(pristinePath);
    const std::string logged = readFile(loggedPath), log = readFile(loggedPath.string() + "-wal");
    if (log.empty()) {
        std::fprintf(stderr, "store-trial: the killed run left no log\n");
        return 1;
    }
    const size_t pages = pristine.size() / kPageSize;
    std::vector<size_t> treePages, freePages;
    for (size_t page = 2; page <= pages; ++page) {
        const unsigned char type = pristine[(page - 1) * kPageSize];
        (type == 0x02 || type == 0x05 || type == 0x0a || type == 0x0d ? treePages : freePages)
            .push_back(page);
    }

    std::mt19937 random(seed);
    auto below = [&](size_t n) {
        return n == 0 ? size_t(0) : std::uniform_int_distribution<size_t>(0, n - 1)(random);
    };
    auto flip = [&](std::string& bytes, size_t at) { bytes[at] ^= static_cast<char>(1 + below(255)); };
    Figures total, byKind[kKindCount];
    const fs::path store = dir / "case" / "progress.sqlite";
    for (int n = 0; n < cases; ++n) {
        const int kind = n % kKindCount;
        const bool withLog = kind == 5;
        std::string file = withLog ? logged : pristine;
        std::string cutLog;
        switch (kind) {
        case 0:
            flip(file, below(100));
            break;
        case 1: {
            const size_t page = treePages[below(treePages.size())];
            for (size_t hits = 1 + below(3); hits > 0; --hits)
                flip(file, (page - 1) * kPageSize + below(kPageSize));
            break;
        }
        case 2:
            if (freePages.empty() || below(2) == 0)
                flip(file, 32 + below(8)); // the header's free-list fields
            else
                flip(file, (freePages[below(freePages.size())] - 1) * kPageSize + below(kPageSize));
            break;
        case 3:
            file.resize(below(file.size()));
            break;
        case 4: {
            const size_t page = 1 + below(pages);
            std::fill_n(file.begin() + static_cast<long>((page - 1) * kPageSize), kPageSize, '\0');
            break;
        }
        default:
            // The kill came in the middle of a frame; half the time the file's header is hurt too.
            cutLog = log.substr(0, 32 + below(log.size() - 32));
            if (below(2) == 0)
                flip(file, below(100));
            break;
        }
        const std::string undamagedFile = withLog ? logged : pristine;
        // What a sound store holds: the committed state, for a log up to its last whole commit.
        fs::remove_all(dir / "case");
        fs::create_directories(dir / "case");
        writeFile(store, undamagedFile);
        if (withLog)
            writeFile(store.string() + "-wal", cutLog);
        bool unsaved = false;
        const Rows expected = openAndRead(store, unsaved);
        const std::vector<std::string> recoverable = recoverableKeys(undamagedFile, cutLog, file, cutLog);

        fs::remove_all(dir / "case");
        fs::create_directories(dir / "case");
        writeFile(store, file);
        if (withLog)
            writeFile(store.string() + "-wal", cutLog);
        const Rows back = openAndRead(store, unsaved);

        Figures f;
        f.cases = 1;
        f.recoverable = static_cast<long>(recoverable.size());
        f.discarded = back.empty() && !recoverable.empty();
        f.unsaved = unsaved;
        long keptRecoverable = 0, kept = 0;
        for (const std::string& key : recoverable) {
            const auto want = expected.find(key), got = back.find(key);
            keptRecoverable += want != expected.end() && got != back.end() &&
                               got->second.kind == want->second.kind &&
                               got->second.value == want->second.value;
        }
        for (const auto& [key, entry] : expected) {
            const auto got = back.find(key);
            kept += got != back.end() && got->second.kind == entry.kind && got->second.value == entry.value;
        }
        for (const auto& [key, entry] : back)
            f.revived += key.rfind("scratch_", 0) == 0;
        f.lost = f.recoverable - keptRecoverable;
        if (verbose && (f.lost > 0 || f.discarded || f.unsaved))
            std::printf("case %d (%s): lost %ld of %ld%s%s\n", n, kKinds[kind], f.lost, f.recoverable,
                        f.discarded ? ", discarded" : "", f.unsaved ? ", left unsaved" : "");
        f.keptBeyond = kept - keptRecoverable;
        for (Figures* sum : {&total, &byKind[kind]}) {
            sum->cases += f.cases;
            sum->discarded += f.discarded;
            sum->recoverable += f.recoverable;
            sum->lost += f.lost;
            sum->keptBeyond += f.keptBeyond;
            sum->revived += f.revived;
            sum->unsaved += f.unsaved;
        }
    }
    for (int kind = 0; kind < kKindCount; ++kind)
        print(kKinds[kind], byKind[kind]);
    print("all", total);
    std::printf("store trial: discarded %d / recoverable %ld / lost %ld\n", total.discarded,
                total.recoverable, total.lost);
    fs::remove_all(dir);
    return check && (total.discarded > 0 || total.lost > 0 || total.unsaved > 0) ? 1 : 0;
}
