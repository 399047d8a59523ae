// A reader for Apple XML property lists (atlas and particle descriptions): the file
// becomes a tree of PlistValue; lookups that miss give neutral values.
#pragma once

#include "engine/SaturatingInt.h"

#include <optional>
#include <string>
#include <vector>

namespace engine {

class PlistValue {
  public:
    enum class Type { None, String, Integer, Real, Bool, Dict, Array };

    static PlistValue makeString(std::string text);
    static PlistValue makeNumber(Type integerOrReal, double value);
    static PlistValue makeBool(bool value);
    static PlistValue makeDict();
    static PlistValue makeArray();

    Type type() const { return type_; }
    bool isDict() const { return type_ == Type::Dict; }

    // The text of a <string>, or "" for anything else.
    const std::string& asString() const;
    // Numbers, bools (0/1) and numeric strings convert; anything else gives `fallback`.
    double asNumber(double fallback = 0) const;
    // Out-of-range numbers clamp to the int range.
    int asInt(int fallback = 0) const { return saturatingInt(asNumber(fallback)); }
    bool asBool(bool fallback = false) const;

    // Dictionary lookup: nullptr when this is no dictionary or has no such key.
    const PlistValue* find(const std::string& key) const;
    // Dictionary entries in file order (keys() and items() have equal length), or array items.
    const std::vector<std::string>& keys() const { return keys_; }
    const std::vector<PlistValue>& items() const { return items_; }

    void add(std::string key, PlistValue value); // dictionary
    void add(PlistValue value);                  // array

  private:
    Type type_ = Type::None;
    std::string text_;
    double number_ = 0;
    std::vector<std::string> keys_;
    std::vector<PlistValue> items_;
};

// Parses property-list XML; nullopt with `error` set when it is not a well-formed plist.
std::optional<PlistValue> parsePlist(const std::string& xml, std::string& error);
// Reads a plist file found through FileUtils; nullopt with one line on stderr on failure.
std::optional<PlistValue> loadPlistFile(const std::string& name);

} // namespace engine
