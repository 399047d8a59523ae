// JsonWriter: separators, indentation and escaping.
#include "framework/JsonWriter.h"

#include "engine/NumberText.h"

#include <cmath>
#include <cstdio>

namespace oxakit {

// Appends JSON to out_ as the calls arrive, with levels_ holding one entry per open container.
// Keys, values and opening brackets go through beforeValue, which writes the separator due at that
// point. Object members each get their own line, while an array stays on one line unless its first
// element is a container. Every begin call needs its matching end call, because close reads the
// innermost level.
void JsonWriter::newline() {
    out_ += '\n';
    out_.append(levels_.size() * 2, ' ');
}

void JsonWriter::beforeValue(bool isContainer) {
    // The key has already written the separator and counted the member, so its value must do
    // neither.
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    if (levels_.empty())
        return;
    Level& level = levels_.back();
    // Only the first element decides: [1, 2] stays on one line, and a container arriving later
    // does not change that.
    if (level.count == 0 && isContainer)
        level.multiline = true;
    if (level.count > 0)
        out_ += ',';
    if (level.multiline) {
        newline();
    } else if (level.count > 0) {
        out_ += ' ';
    }
    ++level.count;
}

JsonWriter& JsonWriter::key(std::string_view name) {
    beforeValue(false);
    writeQuoted(name);
    out_ += ": ";
    afterKey_ = true;
    return *this;
}

JsonWriter& JsonWriter::open(bool isArray, char bracket) {
    // Runs before the push, so that the separator and the count belong to the parent level.
    beforeValue(true);
    out_ += bracket;
    levels_.push_back(Level{isArray, 0, !isArray});
    return *this;
}

JsonWriter& JsonWriter::close(char bracket) {
    // Read before the pop discards the level; the line break comes after it, so the bracket lines
    // up with the parent's indentation. An empty container closes directly, as {} or [].
    bool multiline = levels_.back().multiline && levels_.back().count > 0;
    levels_.pop_back();
    if (multiline)
        newline();
    out_ += bracket;
    return *this;
}

JsonWriter& JsonWriter::beginObject() {
    return open(false, '{');
}
JsonWriter& JsonWriter::endObject() {
    return close('}');
}
JsonWriter& JsonWriter::beginArray() {
    return open(true, '[');
}
JsonWriter& JsonWriter::endArray() {
    return close(']');
}

JsonWriter& JsonWriter::value(std::string_view text) {
    beforeValue(false);
    writeQuoted(text);
    return *this;
}

void JsonWriter::writeQuoted(std::string_view text) {
    out_ += '"';
    for (char c : text) {
        switch (c) {
        case '"':
            out_ += "\\\"";
            break;
        case '\\':
            out_ += "\\\\";
            break;
        case '\n':
            out_ += "\\n";
            break;
        case '\t':
            out_ += "\\t";
            break;
        case '\r':
            out_ += "\\r";
            break;
        default:
            // Without the cast, UTF-8 bytes from 0x80 up would be negative where char is signed
            // and be escaped as control characters.
            if (static_cast<unsigned char>(c) < 0x20) {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned char>(c));
                out_ += escaped;
            } else {
                out_ += c;
            }
        }
    }
    out_ += '"';
}

JsonWriter& JsonWriter::value(bool flag) {
    beforeValue(false);
    out_ += flag ? "true" : "false";
    return *this;
}

JsonWriter& JsonWriter::value(int64_t number) {
    beforeValue(false);
    out_ += std::to_string(number);
    return *this;
}

JsonWriter& JsonWriter::value(double number) {
    // JSON has no NaN or infinity. This precedes beforeValue because null() calls it itself, and a
    // second call would write a stray separator.
    if (!std::isfinite(number))
        return null();
    beforeValue(false);
    out_ += engine::formatShortest(number);
    return *this;
}

JsonWriter& JsonWriter::null() {
    beforeValue(false);
    out_ += "null";
    return *this;
}

} // namespace oxakit
