// A small streaming JSON writer for state snapshots: objects are indented one member a
// line, arrays of plain values stay on one line, so a dump reads well in a diff.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace oxakit {

class JsonWriter {
  public:
    JsonWriter& beginObject();
    JsonWriter& endObject();
    JsonWriter& beginArray();
    JsonWriter& endArray();

    // Inside an object every value is preceded by its key.
    JsonWriter& key(std::string_view name);

    JsonWriter& value(std::string_view text);
    JsonWriter& value(const char* text) { return value(std::string_view(text)); }
    JsonWriter& value(bool flag);
    JsonWriter& value(int number) { return value(static_cast<int64_t>(number)); }
    JsonWriter& value(int64_t number);
    JsonWriter& value(double number); // NaN and infinities are written as null
    JsonWriter& null();

    template <typename T> JsonWriter& field(std::string_view name, const T& v) { return key(name).value(v); }

    // The text so far; complete once every begin has its end.
    const std::string& str() const { return out_; }

  private:
    struct Level {
        bool isArray;
        int count = 0;
        bool multiline;
    };
    void beforeValue(bool isContainer);
    void newline();
    void writeQuoted(std::string_view text);
    JsonWriter& open(bool isArray, char bracket);
    JsonWriter& close(char bracket);

    std::string out_;
    std::vector<Level> levels_;
    bool afterKey_ = false;
};

} // namespace oxakit
