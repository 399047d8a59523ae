// autoplay: plays levels headless with the bot and prints one line per play, then a summary
// of the levels won. `autoplay --levels 1-72 --seeds 3` plays every level with seeds 1 to 3.
// With --random the random player plays instead and every step is checked (RandomRuns.h).
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "engine/Texture2D.h"
#include "tools/autoplay/AutoplaySession.h"
#include "tools/autoplay/RandomRuns.h"

namespace {

// The caller picks the stream: a requested --help goes to stdout with exit status 0, while a bad
// option prints the same text to stderr with status 2.
void usage(std::FILE* out) {
    std::fprintf(
        out,
        "usage: autoplay [--level N | --levels LIST] [--seed S | --seeds K] [--shot-frames N]\n"
        "                [--max-minutes M] [--resources DIR] [--snapshots DIR] [--record-wins DIR] [--keys]\n"
        "       autoplay --random|--every-invariant [--level N | --levels LIST] [--seed S | --seeds K]\n"
        "                [--minutes M] [--scripts DIR] [--resources DIR]\n"
        "  --level N        play level N (default 1)\n"
        "  --levels LIST    play the levels listed, e.g. 1-72 or 6,19,34,60-66\n"
        "  --seed S         one play with random seed S (default 1)\n"
        "  --seeds K        K plays per level, seeds 1 to K\n"
        "  --shot-frames N  at least N frames between two shots (default 12)\n"
        "  --max-minutes M  give a play up after M minutes of game time (default 30)\n"
        "  --resources DIR  folder holding note2 (default: the build's)\n"
        "  --snapshots DIR  write a PNG every 10 s of play and at the end\n"
        "  --record-wins DIR  keep each won play there as a recording fenmarrow --script replays\n"
        "  --keys           play by the keyboard alone: turn keys, Space, Tab, number keys\n"
        "  --random         the random player plays; the level is checked after every step and\n"
        "                   the run stops at the first broken invariant (exit status 1)\n"
        "  --every-invariant  as --random, but each play runs to its end and every invariant it\n"
        "                   breaks is printed once\n"
        "  --minutes M      with --random: go round the levels with ever new seeds for M minutes\n"
        "  --scripts DIR    with --random: where the script replaying a broken play goes (default .)\n");
}

// Reads a whole string as a decimal number. It checks form only, so a sign is accepted and each
// caller must test the range before it narrows the value to int or unsigned.
std::optional<long> number(const std::string& text) {
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    // strtol stops at the first character it cannot use, so "12x" leaves end on the x and is
    // refused. Empty text leaves end on the terminator and would pass as 0, hence the separate
    // test.
    if (text.empty() || *end != '\0')
        return std::nullopt;
    return value;
}

// "6,19,60-66": levels and ranges of levels within 1-72; none when the text is not such a list.
std::optional<std::vector<int>> levelList(const std::string& text) {
    std::vector<int> levels;
    std::size_t from = 0;
    // The test is <= so that the empty item after a trailing comma is still looked at: "6," has
    // size 2, from becomes 2, and the empty item is refused. Empty text is refused the same way,
    // so a returned list holds at least one level.
    while (from <= text.size()) {
        // With no comma left, find gives npos and min turns that into the end of the text; from
        // then becomes size + 1 and the loop ends.
        const std::size_t comma = std::min(text.find(',', from), text.size());
        const std::string item = text.substr(from, comma - from);
        const std::size_t dash = item.find('-');
        std::optional<long> a = number(item.substr(0, dash));
        // A single level counts as a range of one. "60-66" gives 60 and 66, "6" gives 6 and 6, and
        // "6-" or "-6" leaves an empty half that number() refuses.
        std::optional<long> b = dash == std::string::npos ? a : number(item.substr(dash + 1));
        // Together with a <= b, the two outer bounds keep both ends within 1 to 72, so the cast to
        // int below loses nothing. One bad item refuses the whole list.
        if (!a || !b || *a < 1 || *b > 72 || *a > *b)
            return std::nullopt;
        // Levels keep the order in which they were typed, and a level named twice is played twice.
        for (long level = *a; level <= *b; ++level)
            levels.push_back(static_cast<int>(level));
        from = comma + 1;
    }
    return levels;
}

} // namespace

int main(int argc, char** argv) {
    std::vector<int> levels{1};
    unsigned firstSeed = 1, lastSeed = 1;
    autoplay::PlayOptions options;
    autoplay::RandomRunOptions random;
    options.resourceRoot = FEN_AUTOPLAY_RESOURCE_ROOT;
    // The bot reads the game, it does not look at it: pictures are decoded only for snapshots.
    engine::Texture2D::setDecodeWhenDrawn(true);

    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help") {
            usage(stdout);
            return 0;
        }
        // Options without a value must be handled before the check for a following argument, or
        // they would swallow the next option or fail as the last one.
        if (arg == "--keys") {
            options.keysOnly = true;
            continue;
        }
        if (arg == "--random" || arg == "--every-invariant") {
            random.on = true;
            // Once set this stays set, so a later --random does not turn --every-invariant off
            // again.
            random.everyInvariant = random.everyInvariant || arg == "--every-invariant";
            continue;
        }
        if (i + 1 >= argc) {
            std::fprintf(stderr, "autoplay: %s needs a value\n", arg.c_str());
            return 2;
        }
        const std::string value = argv[++i];
        // The value is parsed for each option that takes one, but a failed parse matters only
        // after the list and folder options have had their turn, so a folder name need not be a
        // number.
        std::optional<long> n = number(value);
        if (arg == "--levels") {
            std::optional<std::vector<int>> list = levelList(value);
            if (!list) {
                std::fprintf(
                    stderr,
                    "autoplay: --levels wants levels and ranges within 1-72 such as 6,19,60-66, not '%s'\n",
                    value.c_str());
                return 2;
            }
            levels = *list;
        } else if (arg == "--resources") {
            options.resourceRoot = value;
        } else if (arg == "--snapshots") {
            options.snapshotDir = value;
        } else if (arg == "--record-wins") {
            options.recordDir = value;
        } else if (arg == "--scripts") {
            random.scriptDir = value;
        } else if (!n) {
            std::fprintf(stderr, "autoplay: %s wants a number, not '%s'\n", arg.c_str(), value.c_str());
            return 2;
        } else if (arg == "--level" && *n >= 1 && *n <= 72) {
            // This replaces the list, as --levels does, so the last of the two on the command line
            // decides.
            levels = {static_cast<int>(*n)};
        } else if (arg == "--seed" && *n >= 0) {
            firstSeed = lastSeed = static_cast<unsigned>(*n);
        } else if (arg == "--seeds" && *n >= 1) {
            // The lower end is reset as well, because an earlier --seed 7 would have left it at 7.
            firstSeed = 1;
            lastSeed = static_cast<unsigned>(*n);
        } else if (arg == "--shot-frames" && *n >= 1) {
            options.minShotFrames = static_cast<int>(*n);
        } else if (arg == "--minutes" && *n >= 1) {
            random.minutes = static_cast<int>(*n);
        } else if (arg == "--max-minutes" && *n >= 1) {
            // Minutes become steps at 60 steps a second: 30 minutes give 30 * 60 * 60 = 108000
            // steps.
            options.maxSteps = *n * 60 * 60;
        } else {
            // Numbers out of range land here too: --level 73 fails its own condition and falls
            // through to this message.
            std::fprintf(stderr, "autoplay: bad option %s %s\n", arg.c_str(), value.c_str());
            usage(stderr);
            return 2;
        }
    }

    if (random.on) {
        // Only the levels, seeds, resource folder and step bound carry over to the random player;
        // --keys, --shot-frames, --snapshots and --record-wins have no effect on it.
        random.levels = levels;
        random.firstSeed = firstSeed;
        random.lastSeed = lastSeed;
        random.resourceRoot = options.resourceRoot;
        random.maxSteps = options.maxSteps;
        return autoplay::runRandomly(random) ? 0 : 1;
    }

    int plays = 0, wins = 0;
    std::vector<int> neverWon;
    for (int level : levels) {
        bool wonOnce = false;
        for (unsigned seed = firstSeed; seed <= lastSeed; ++seed) {
            const autoplay::PlayResult result = autoplay::playLevel(level, seed, options);
            std::printf("%s\n", autoplay::describe(result).c_str());
            // Flushed after each play so that progress shows at once even when the output goes to
            // a pipe or file, where stdio would otherwise hold it back.
            std::fflush(stdout);
            ++plays;
            wins += result.won;
            wonOnce = wonOnce || result.won;
        }
        // A level is listed only after all its seeds have been tried without a win.
        if (!wonOnce)
            neverWon.push_back(level);
    }
    // For a single play the line above already says everything. With levels 1-3, two seeds each
    // and level 3 never won, this reports 6 plays and 2 of 3 levels.
    if (plays > 1) {
        std::printf("won %d of %d plays; %d of %d levels won at least once", wins, plays,
                    static_cast<int>(levels.size() - neverWon.size()), static_cast<int>(levels.size()));
        if (!neverWon.empty()) {
            std::printf("; never won:");
            for (int level : neverWon)
                std::printf(" %d", level);
        }
        std::printf("\n");
    }
    // Lost plays do not change the exit status here; only the random player's run can end with 1.
    return 0;
}
