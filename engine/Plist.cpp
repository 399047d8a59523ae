// Property-list XML to PlistValue, with tinyxml2. Unknown element kinds (<date>, <data>)
// are kept as empty values so the rest of a file still reads.
#include "engine/Plist.h"

#include <tinyxml2.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/FileUtils.h"

namespace engine {

namespace {

// Reads property-list XML into a tree of PlistValue and gives typed access to it. loadPlistFile
// finds the file and hands its text to parsePlist, which checks the root and lets readElement
// build the tree recursively. A failure at any depth gives nullopt with a message in error, never
// a partial tree. Access is lenient instead: asking a value for a type it does not fit yields a
// fallback, an empty string or nullptr.
const std::string kEmpty;

std::optional<PlistValue> readElement(const tinyxml2::XMLElement* element, std::string& error, int depth) {
    // Each level of nesting is one recursive call, so the limit bounds stack use. The top value is
    // at depth 0, which allows 65 levels.
    if (depth > 64) {
        error = "nested too deeply";
        return std::nullopt;
    }
    const char* name = element->Name();
    // tinyxml2 gives null for an element without text: an empty <string> becomes an empty string,
    // while an empty number is an error.
    const char* text = element->GetText();
    if (std::strcmp(name, "string") == 0)
        return PlistValue::makeString(text ? text : "");
    if (std::strcmp(name, "integer") == 0 || std::strcmp(name, "real") == 0) {
        char* end = nullptr;
        const double value = text ? std::strtod(text, &end) : 0;
        // strtod leaves end at the start when it converts nothing. Trailing characters are
        // accepted here, so 12px reads as 12, whereas asNumber refuses such a string.
        if (!text || end == text) {
            error = std::string("<") + name + "> without a number";
            return std::nullopt;
        }
        // Only two names reach this line, so the first letter tells them apart. Both are stored as
        // double, which holds integers exactly up to 2 to the 53rd.
        return PlistValue::makeNumber(name[0] == 'i' ? PlistValue::Type::Integer : PlistValue::Type::Real,
                                      value);
    }
    if (std::strcmp(name, "true") == 0)
        return PlistValue::makeBool(true);
    if (std::strcmp(name, "false") == 0)
        return PlistValue::makeBool(false);
    if (std::strcmp(name, "array") == 0) {
        PlistValue array = PlistValue::makeArray();
        for (auto* child = element->FirstChildElement(); child; child = child->NextSiblingElement()) {
            auto item = readElement(child, error, depth + 1);
            // The nested call has already filled in error, so it is passed up unchanged.
            if (!item)
                return std::nullopt;
            array.add(std::move(*item));
        }
        return array;
    }
    if (std::strcmp(name, "dict") == 0) {
        PlistValue dict = PlistValue::makeDict();
        for (auto* child = element->FirstChildElement(); child; child = child->NextSiblingElement()) {
            if (std::strcmp(child->Name(), "key") != 0) {
                error = std::string("<") + child->Name() + "> where a <key> belongs (line " +
                        std::to_string(child->GetLineNum()) + ")";
                return std::nullopt;
            }
            const char* key = child->GetText();
            // Keys and values are alternating siblings: this moves on to the value, and the loop's
            // own step then moves on to the next key. Without it, the value would be taken for a
            // key.
            child = child->NextSiblingElement();
            if (!child) {
                error = std::string("key \"") + (key ? key : "") + "\" has no value";
                return std::nullopt;
            }
            auto value = readElement(child, error, depth + 1);
            if (!value)
                return std::nullopt;
            // A key element without text is stored under the empty key.
            dict.add(key ? key : "", std::move(*value));
        }
        return dict;
    }
    return PlistValue();
}

} // namespace

PlistValue PlistValue::makeString(std::string text) {
    PlistValue value;
    value.type_ = Type::String;
    value.text_ = std::move(text);
    return value;
}

// The type has to be Integer or Real, since asNumber reads number_ only for those two and Bool.
PlistValue PlistValue::makeNumber(Type integerOrReal, double number) {
    PlistValue value;
    value.type_ = integerOrReal;
    value.number_ = number;
    return value;
}

PlistValue PlistValue::makeBool(bool flag) {
    PlistValue value;
    value.type_ = Type::Bool;
    // Sharing number_ with the numeric types lets asNumber and asBool read a flag without a case
    // of its own.
    value.number_ = flag ? 1 : 0;
    return value;
}

PlistValue PlistValue::makeDict() {
    PlistValue value;
    value.type_ = Type::Dict;
    return value;
}

PlistValue PlistValue::makeArray() {
    PlistValue value;
    value.type_ = Type::Array;
    return value;
}

// Returns a reference, so other types need an object that outlives the call, which kEmpty is.
// Numbers are not converted: an Integer 5 gives the empty string.
const std::string& PlistValue::asString() const {
    return type_ == Type::String ? text_ : kEmpty;
}

double PlistValue::asNumber(double fallback) const {
    switch (type_) {
    case Type::Integer:
    case Type::Real:
    case Type::Bool:
        return number_;
    case Type::String: {
        char* end = nullptr;
        const double value = std::strtod(text_.c_str(), &end);
        // The whole string has to be a number: 12 is read, while 12px and empty text give the
        // fallback.
        return end != text_.c_str() && *end == '\0' ? value : fallback;
    }
    default:
        return fallback;
    }
}

// The words match only in these exact spellings. Other strings go on to asNumber, so the string 1
// is true, 0 is false, and yes in lower case gives the fallback.
bool PlistValue::asBool(bool fallback) const {
    if (type_ == Type::String) {
        if (text_ == "true" || text_ == "YES")
            return true;
        if (text_ == "false" || text_ == "NO")
            return false;
    }
    return asNumber(fallback ? 1 : 0) != 0;
}

// A linear search in file order, so the first of two equal keys wins. The pointer refers into this
// value and must not be kept across a later add.
const PlistValue* PlistValue::find(const std::string& key) const {
    if (type_ != Type::Dict)
        return nullptr;
    for (size_t i = 0; i < keys_.size(); ++i) {
        if (keys_[i] == key)
            return &items_[i];
    }
    return nullptr;
}

// Both lists grow together, so keys_[i] names items_[i], the pairing that find relies on.
// Duplicate keys are not looked for.
void PlistValue::add(std::string key, PlistValue value) {
    keys_.push_back(std::move(key));
    items_.push_back(std::move(value));
}

// For arrays only: on a dictionary it would add an item without a key and put the two lists out of
// step.
void PlistValue::add(PlistValue value) {
    items_.push_back(std::move(value));
}

std::optional<PlistValue> parsePlist(const std::string& xml, std::string& error) {
    // The document owns the elements and their text, so readElement copies what it keeps into
    // PlistValue before this goes out of scope.
    tinyxml2::XMLDocument document;
    if (document.Parse(xml.data(), xml.size()) != tinyxml2::XML_SUCCESS) {
        error = document.ErrorStr() ? document.ErrorStr() : "not XML";
        return std::nullopt;
    }
    const tinyxml2::XMLElement* root = document.RootElement();
    if (!root || std::strcmp(root->Name(), "plist") != 0 || !root->FirstChildElement()) {
        error = "no <plist> with a value";
        return std::nullopt;
    }
    // Only the first value under <plist> is read; further siblings are ignored.
    return readElement(root->FirstChildElement(), error, 0);
}

std::optional<PlistValue> loadPlistFile(const std::string& name) {
    const std::string path = FileUtils::getInstance().fullPathForFilename(name);
    // A file that is not found returns here without a message from this function; the line on
    // stderr below is for text that does not parse.
    if (path.empty())
        return std::nullopt;
    std::string error;
    auto plist = parsePlist(FileUtils::getInstance().getStringFromFile(path), error);
    if (!plist)
        std::fprintf(stderr, "engine: malformed property list \"%s\": %s\n", path.c_str(), error.c_str());
    return plist;
}

} // namespace engine
