// Command-line parsing for fenmarrow: a table of options, each with its value check.
#include "host/desktop/CommandLine.h"

#include <algorithm>
#include <charconv>
#include <functional>

namespace fenmarrow {
namespace {

// Turns the program's arguments into a DesktopOptions, or into a one-line error. A single table
// drives both the parser and the help text: a row holds an option's names, its help and a function
// that checks the value and stores it. The parser finds the row for an argument, settles where its
// value comes from and hands that value to the row's function. It stops at the first failure, so a
// caller must look at the error before it uses the options. The level limit below is also written
// out in the texts of the --level row, and the two must change together.
constexpr int kLevels = 72;

// Succeeds when the whole text is one number that fits T. std::from_chars stops at the first
// character it cannot use, so "12a" leaves end before the text's end and is refused. A leading
// space or plus sign, an empty text and a number too large for T fail as well; a minus sign is
// accepted, so callers check the range themselves.
template <typename T> bool parseInteger(const std::string& text, T& out) {
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return error == std::errc() && end == text.data() + text.size() && !text.empty();
}

std::optional<WindowSize> parseWindowSize(const std::string& text) {
    size_t x = text.find('x');
    WindowSize size;
    // The test for a missing 'x' has to come first: npos + 1 wraps to 0, and the whole text would
    // then be read as the height. With "1280x720" the split is at 4, giving 1280 and 720. A second
    // 'x', as in "800x600x2", stays in the height's text and makes it fail.
    if (x == std::string::npos || !parseInteger(text.substr(0, x), size.width) ||
        !parseInteger(text.substr(x + 1), size.height))
        return std::nullopt;
    if (size.width <= 0 || size.height <= 0 || size.width > kMaxWindowSide || size.height > kMaxWindowSide)
        return std::nullopt;
    return size;
}

struct Option {
    const char* name;
    const char* shortName; // nullptr when the option has only its long form
    // Also decides how the parser treats the option: with a name here it demands a value, with
    // nullptr it refuses one.
    const char* valueName; // nullptr for a flag
    const char* help;
    const char* expected; // what a good value looks like, for the error line
    // Takes the value into the options; false when it is not acceptable.
    std::function<bool(DesktopOptions&, const std::string&)> apply;
};

// Built on the first call and kept until the program ends, so the parser may hold pointers to its
// rows. The order of the rows is the order of the help text.
const std::vector<Option>& options() {
    static const std::vector<Option> table = {
        {"--window", nullptr, "WxH", "window size in pixels (default: as last time, else 1280x720)",
         "WIDTHxHEIGHT, each 1 to 16384",
         [](DesktopOptions& o, const std::string& v) {
             // The limit behind this check is kMaxWindowSide; the row's "1 to 16384" repeats it as
             // text and has to follow any change.
             o.window = parseWindowSize(v);
             return o.window.has_value();
         }},
        {"--fullscreen", nullptr, nullptr, "start in fullscreen (F11 toggles)", "",
         [](DesktopOptions& o, const std::string&) { return o.fullscreen = true; }},
        {"--data-dir", nullptr, "DIR", "folder of the saved progress (default $XDG_DATA_HOME/fenmarrow)",
         "a folder",
         [](DesktopOptions& o, const std::string& v) {
             o.dataDir = v;
             return !v.empty();
         }},
        {"--resources", nullptr, "DIR", "folder holding the game's note2 content folder", "a folder",
         [](DesktopOptions& o, const std::string& v) {
             o.resources = v;
             return !v.empty();
         }},
        {"--seed", nullptr, "N", "random seed instead of the launch time", "a whole number",
         [](DesktopOptions& o, const std::string& v) {
             // Parsed into a local first, so the optional stays unset when the text is refused.
             // Negative seeds pass; one outside the range of long does not.
             long seed = 0;
             if (!parseInteger(v, seed))
                 return false;
             o.seed = seed;
             return true;
         }},
        {"--mute", nullptr, nullptr, "no sound device; the game runs silently", "",
         [](DesktopOptions& o, const std::string&) { return o.mute = true; }},
        {"--stats", nullptr, nullptr, "print the frame rate and frame times to stderr once a second", "",
         [](DesktopOptions& o, const std::string&) { return o.stats = true; }},
        {"--level", nullptr, "N", "start straight in level N (1-72)", "a level from 1 to 72",
         [](DesktopOptions& o, const std::string& v) {
             int level = 0;
             if (!parseInteger(v, level) || level < 1 || level > kLevels)
                 return false;
             o.level = level;
             return true;
         }},
        {"--headless", nullptr, nullptr, "no window and no sound; time advances in fixed steps", "",
         [](DesktopOptions& o, const std::string&) { return o.headless = true; }},
        {"--frames", nullptr, "N", "run N steps, then exit", "a whole number of at least 0",
         [](DesktopOptions& o, const std::string& v) {
             int frames = 0;
             // Zero is accepted and stored, which stays distinct from an unset option.
             if (!parseInteger(v, frames) || frames < 0)
                 return false;
             o.frames = frames;
             return true;
         }},
        {"--screenshot", nullptr, "FILE", "write the last frame as a PNG on exit", "a file name",
         [](DesktopOptions& o, const std::string& v) {
             o.screenshot = v;
             return !v.empty();
         }},
        {"--dump", nullptr, "FILE", "write the state of the last frame as JSON on exit", "a file name",
         [](DesktopOptions& o, const std::string& v) {
             o.dump = v;
             return !v.empty();
         }},
        {"--script", nullptr, "FILE", "run a scenario script headless", "a file name",
         [](DesktopOptions& o, const std::string& v) {
             o.script = v;
             // Set here so that --script needs no separate --headless.
             o.headless = true;
             return !v.empty();
         }},
        {"--record", nullptr, "FILE", "record the session as a scenario script that replays it",
         "a file name",
         [](DesktopOptions& o, const std::string& v) {
             o.record = v;
             return !v.empty();
         }},
        {"--replay", nullptr, "FILE", "play a recorded script in a window (Space: faster, Escape: stop)",
         "a file name",
         [](DesktopOptions& o, const std::string& v) {
             o.replay = v;
             return !v.empty();
         }},
        {"--help", "-h", nullptr, "show this help", "",
         [](DesktopOptions& o, const std::string&) { return o.help = true; }},
        {"--version", nullptr, nullptr, "show the version", "",
         [](DesktopOptions& o, const std::string&) { return o.version = true; }},
    };
    return table;
}

} // namespace

// Arguments are applied from left to right, so a repeated option overwrites its earlier value. On
// an error, the options taken before it remain in the result.
CommandLineResult parseCommandLine(const std::vector<std::string>& arguments) {
    CommandLineResult result;
    for (size_t i = 0; i < arguments.size(); ++i) {
        std::string argument = arguments[i];
        std::optional<std::string> inlineValue;
        // Splits at the first '=', so "--data-dir=/a=b" gives the value "/a=b". Arguments without
        // the leading "--" are left whole, which makes "-h=1" an unknown argument.
        if (size_t eq = argument.find('='); argument.rfind("--", 0) == 0 && eq != std::string::npos) {
            inlineValue = argument.substr(eq + 1);
            argument.resize(eq);
        }
        const Option* option = nullptr;
        for (const Option& candidate : options()) {
            if (argument == candidate.name || (candidate.shortName && argument == candidate.shortName))
                option = &candidate;
        }
        if (!option) {
            // Quotes the argument as typed, since the local copy may have lost its "=value" part.
            result.error = "unknown argument '" + arguments[i] + "' (try --help)";
            return result;
        }
        std::string value;
        if (option->valueName) {
            // An inline value wins even when empty: "--frames=" passes "" to the option's check
            // and does not take the next argument.
            if (inlineValue) {
                value = *inlineValue;
            } else if (i + 1 < arguments.size()) {
                // Moves the index on so that the loop does not read the value as an option. The
                // value may start with a dash, which lets "--seed -5" work.
                value = arguments[++i];
            } else {
                result.error = std::string(option->name) + " needs a value " + option->valueName;
                return result;
            }
        } else if (inlineValue) {
            result.error = std::string(option->name) + " takes no value";
            return result;
        }
        // Flags arrive here with an empty value, which their functions ignore.
        if (!option->apply(result.options, value)) {
            result.error =
                "bad value '" + value + "' for " + option->name + " (expected " + option->expected + ")";
            return result;
        }
    }
    return result;
}

std::string helpText() {
    std::string text = "usage: fenmarrow [options]\n\n";
    for (const Option& option : options()) {
        std::string form = std::string("  ") +
                           (option.shortName ? std::string(option.shortName) + ", " : "") + option.name +
                           (option.valueName ? std::string(" ") + option.valueName : "");
        // Pads the left column to 22 characters, or to two more than the form when that is longer.
        // "  --screenshot FILE" has 19 characters and is filled to 22; a form of 25 would grow to
        // 27, so a gap always remains before the help.
        form.resize(std::max<size_t>(form.size() + 2, 22), ' ');
        text += form + option.help + "\n";
    }
    text += "\nIn a window: the mouse is the finger, Escape or Backspace the back key, F2 or the\n"
            "context-menu key the menu key, F11 or Alt+Enter toggles fullscreen.\n"
            "The manual page tells more: man 6 fenmarrow\n";
    return text;
}

} // namespace fenmarrow
