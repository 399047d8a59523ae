// OxaUserDefaultManager: value formatting, the scrambled read and write, the cache rules.
#include "framework/OxaUserDefaultManager.h"

#include "engine/KeyValueStore.h"
#include "engine/NumberText.h"
#include "engine/SaturatingInt.h"
#include "framework/BuildSettings.h"
#include "framework/OxaUtility.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <memory>

namespace oxakit {
namespace {

// Keeps typed settings as scrambled text in the key-value store and mirrors seven of them in
// memory. A write turns the value into text and goes through encryptAndSave; a read goes back
// through decryptAndGetText, then parses, and falls to the caller's default on failure. The
// constructor fills the mirror, after which the setters for mirrored values change member and
// store together and the getters answer from memory unless a reload is asked for. These key
// strings name saved entries, so changing one makes its old value read as absent.
constexpr const char* kKeySoundMuted = "key001";
constexpr const char* kKeyMusicMuted = "key002";
constexpr const char* kKeyLevelUnlocked = "key004";
constexpr const char* kKeyThemeUnlocked = "key005";
constexpr const char* kKeyAppOpenedTimes = "key006";
constexpr const char* kKeyCurrentGold = "key007";
constexpr const char* kKeyCurrentScore = "key008";

// Returned by reference so that the accessor can fill the pointer and the purge can empty it. The
// local static is built on first use, whichever caller comes first.
std::unique_ptr<OxaUserDefaultManager>& instance() {
    static std::unique_ptr<OxaUserDefaultManager> manager;
    return manager;
}

// Whole-text number parsing: anything left over makes the text malformed.
template <typename T> bool parseWhole(const std::string& text, T& out) {
    // Parsing goes into a local first, so a failure leaves `out` untouched; the typed readers
    // count on this to keep their default.
    T parsed{};
    if (!engine::parseNumber(text, parsed))
        return false;
    if constexpr (std::is_floating_point_v<T>) {
        // Infinity and NaN count as malformed, so a stored "inf" or "nan" reads as the default.
        if (!std::isfinite(parsed))
            return false;
    }
    out = parsed;
    return true;
}

// Floats and doubles are written in general notation with six significant digits.
std::string formatReal(double value) {
    // Precision is lost beyond six digits, for doubles too: 1234567 is written as "1.23457e+06".
    // The longest results are far shorter than the buffer.
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%g", value);
    return buffer;
}

} // namespace

// The constructor is private, which is why this member uses new and not std::make_unique. The
// check and the creation take no lock.
OxaUserDefaultManager* OxaUserDefaultManager::sharedOxaUserDefaultManager() {
    std::unique_ptr<OxaUserDefaultManager>& manager = instance();
    if (!manager)
        manager.reset(new OxaUserDefaultManager());
    return manager.get();
}

// Pointers handed out earlier dangle after this, so callers should fetch the instance again. The
// cached values survive, since their setters have already written them to the store.
void OxaUserDefaultManager::purgeOxaUserDefaultManager() {
    instance().reset();
}

bool OxaUserDefaultManager::init() {
    sharedOxaUserDefaultManager();
    return true;
}

// The readers called here use only the store and the key, not the members, so they can run while
// the object is still being built.
OxaUserDefaultManager::OxaUserDefaultManager()
    : soundMuted_(getBoolForKey(kKeySoundMuted, false)), musicMuted_(getBoolForKey(kKeyMusicMuted, false)),
      levelUnlocked_(readProgress(kKeyLevelUnlocked, kHighestLevel)),
      themeUnlocked_(readProgress(kKeyThemeUnlocked, kHighestTheme)),
      currentScore_(readNonNegative(kKeyCurrentScore)), currentGold_(readNonNegative(kKeyCurrentGold)),
      appOpenedTimes_(getIntegerForKey(kKeyAppOpenedTimes, 0)) {}

// --- scrambled storage ---------------------------------------------------------------

void OxaUserDefaultManager::encryptAndSave(const std::string& text, unsigned char keyChar,
                                           const std::string& key) const {
    // Each call flushes, so a setter's value does not wait for a later save; a loop of setters
    // flushes once per value.
    engine::KeyValueStore& store = engine::KeyValueStore::shared();
    store.setStringForKey(key, OxaUtility::simpleEncrypt(text, keyChar));
    store.flush();
}

bool OxaUserDefaultManager::decryptAndGetText(unsigned char keyChar, const std::string& key,
                                              std::string& text) const {
    engine::KeyValueStore& store = engine::KeyValueStore::shared();
    // Presence is tested first because the "" fallback below could not tell an absent key from an
    // empty stored text.
    if (!store.hasKey(key))
        return false;
    // Base64 form is the only check made here. Text masked with a different key character still
    // decodes, but can yield other bytes, so the write and read sides must use the same one.
    std::optional<std::string> plain =
        OxaUtility::simpleDecryptChecked(store.getStringForKey(key, ""), keyChar);
    if (!plain)
        return false;
    text = std::move(*plain);
    return true;
}

// The result of parseWhole can be ignored: `value` starts as the default and changes only on a
// full parse. "12" gives 12, while "12x" keeps the default.
int OxaUserDefaultManager::decryptAndGetInt(unsigned char keyChar, const std::string& key,
                                            int defaultValue) const {
    std::string text;
    int value = defaultValue;
    if (decryptAndGetText(keyChar, key, text))
        parseWhole(text, value);
    return value;
}

bool OxaUserDefaultManager::decryptAndGetBool(unsigned char keyChar, const std::string& key,
                                              bool defaultValue) const {
    std::string text;
    if (!decryptAndGetText(keyChar, key, text))
        return defaultValue;
    // Only the two texts setBoolForKey writes are accepted; "true" or "01" gives the default.
    if (text == "1")
        return true;
    if (text == "0")
        return false;
    return defaultValue;
}

float OxaUserDefaultManager::decryptAndGetFloat(unsigned char keyChar, const std::string& key,
                                                float defaultValue) const {
    std::string text;
    float value = defaultValue;
    if (decryptAndGetText(keyChar, key, text))
        parseWhole(text, value);
    return value;
}

double OxaUserDefaultManager::decryptAndGetDouble(unsigned char keyChar, const std::string& key,
                                                  double defaultValue) const {
    std::string text;
    double value = defaultValue;
    if (decryptAndGetText(keyChar, key, text))
        parseWhole(text, value);
    return value;
}

std::string OxaUserDefaultManager::decryptAndGetString(unsigned char keyChar, const std::string& key,
                                                       const std::string& defaultValue) const {
    std::string text;
    return decryptAndGetText(keyChar, key, text) ? text : defaultValue;
}

// The typed setters do not touch the cached members. Writing a cached key such as "key007" through
// here leaves getCurrentGold at its old value until it is called with reload.
void OxaUserDefaultManager::setIntegerForKey(const std::string& key, int value) {
    encryptAndSave(std::to_string(value), scrambleKeyChar(), key);
}
int OxaUserDefaultManager::getIntegerForKey(const std::string& key, int defaultValue) const {
    return decryptAndGetInt(scrambleKeyChar(), key, defaultValue);
}
void OxaUserDefaultManager::setBoolForKey(const std::string& key, bool value) {
    encryptAndSave(value ? "1" : "0", scrambleKeyChar(), key);
}
bool OxaUserDefaultManager::getBoolForKey(const std::string& key, bool defaultValue) const {
    return decryptAndGetBool(scrambleKeyChar(), key, defaultValue);
}
void OxaUserDefaultManager::setFloatForKey(const std::string& key, float value) {
    encryptAndSave(formatReal(value), scrambleKeyChar(), key);
}
float OxaUserDefaultManager::getFloatForKey(const std::string& key, float defaultValue) const {
    return decryptAndGetFloat(scrambleKeyChar(), key, defaultValue);
}
void OxaUserDefaultManager::setDoubleForKey(const std::string& key, double value) {
    encryptAndSave(formatReal(value), scrambleKeyChar(), key);
}
double OxaUserDefaultManager::getDoubleForKey(const std::string& key, double defaultValue) const {
    return decryptAndGetDouble(scrambleKeyChar(), key, defaultValue);
}
void OxaUserDefaultManager::setStringForKey(const std::string& key, const std::string& value) {
    encryptAndSave(value, scrambleKeyChar(), key);
}
std::string OxaUserDefaultManager::getStringForKey(const std::string& key,
                                                   const std::string& defaultValue) const {
    return decryptAndGetString(scrambleKeyChar(), key, defaultValue);
}

// --- cached values ---------------------------------------------------------------------

int OxaUserDefaultManager::readProgress(const char* key, int highest) const {
    // An absent or malformed entry becomes 1, so the first level and theme are open in a new
    // store. For levels, a stored 0 reads as 1 and a stored 90 as 72.
    return std::clamp(getIntegerForKey(key, 1), 1, highest);
}

int OxaUserDefaultManager::readNonNegative(const char* key) const {
    return std::max(0, getIntegerForKey(key, 0));
}

bool OxaUserDefaultManager::getSound(bool reload) {
    // A reload replaces the member as well as the result, so later calls without it also see the
    // fresh value.
    if (reload)
        soundMuted_ = getBoolForKey(kKeySoundMuted, false);
    return soundMuted_;
}

bool OxaUserDefaultManager::getBGSound(bool reload) {
    if (reload)
        musicMuted_ = getBoolForKey(kKeyMusicMuted, false);
    return musicMuted_;
}

int OxaUserDefaultManager::getLevelUnlocked(bool reload) {
    if (reload)
        levelUnlocked_ = readProgress(kKeyLevelUnlocked, kHighestLevel);
    return levelUnlocked_;
}

int OxaUserDefaultManager::getThemeUnlocked(bool reload) {
    if (reload)
        themeUnlocked_ = readProgress(kKeyThemeUnlocked, kHighestTheme);
    return themeUnlocked_;
}

int OxaUserDefaultManager::getCurrentGold(bool reload) {
    if (reload)
        currentGold_ = readNonNegative(kKeyCurrentGold);
    return currentGold_;
}

int OxaUserDefaultManager::getCurrentScore(bool reload) {
    if (reload)
        currentScore_ = readNonNegative(kKeyCurrentScore);
    return currentScore_;
}

int OxaUserDefaultManager::getAppOpengedTimes(bool reload) {
    if (reload)
        appOpenedTimes_ = getIntegerForKey(kKeyAppOpenedTimes, 0);
    return appOpenedTimes_;
}

void OxaUserDefaultManager::setSound(bool muted) {
    if (muted == soundMuted_)
        return;
    soundMuted_ = muted;
    setBoolForKey(kKeySoundMuted, muted);
}

void OxaUserDefaultManager::setBGSound(bool muted) {
    if (muted == musicMuted_)
        return;
    musicMuted_ = muted;
    setBoolForKey(kKeyMusicMuted, muted);
}

void OxaUserDefaultManager::setLevelUnlocked(int level) {
    // The comparison is with the cached value, not the store. With level 7 cached, 5 or 7 returns
    // without a write, and 8 updates both.
    if (level <= levelUnlocked_)
        return;
    levelUnlocked_ = level;
    setIntegerForKey(kKeyLevelUnlocked, level);
}

void OxaUserDefaultManager::setThemeUnlocked(int theme) {
    if (theme <= themeUnlocked_)
        return;
    themeUnlocked_ = theme;
    setIntegerForKey(kKeyThemeUnlocked, theme);
}

void OxaUserDefaultManager::setNonNegative(int& cached, int value, const char* key) {
    if (value == cached)
        return;
    // The clamped number is what gets cached and stored, so the two agree: 30 gold with a delta of
    // -50 asks for -20 and leaves 0 in both.
    cached = std::max(0, value);
    setIntegerForKey(key, cached);
}

void OxaUserDefaultManager::setCurrentGold(int gold) {
    setNonNegative(currentGold_, gold, kKeyCurrentGold);
}
void OxaUserDefaultManager::addCurrentGold(int delta) {
    // The sum is formed in 64 bits because adding two ints near the limit would overflow, which is
    // undefined behaviour, before saturatingInt could see it.
    setCurrentGold(engine::saturatingInt(static_cast<int64_t>(currentGold_) + delta));
}
void OxaUserDefaultManager::setCurrentScore(int score) {
    setNonNegative(currentScore_, score, kKeyCurrentScore);
}
void OxaUserDefaultManager::addCurrentScore(int delta) {
    setCurrentScore(engine::saturatingInt(static_cast<int64_t>(currentScore_) + delta));
}

void OxaUserDefaultManager::increaseAppOpengedTimes() {
    // Unlike gold and score, this counter has no lower bound on reading, and each call writes to
    // the store.
    appOpenedTimes_ = engine::saturatingInt(static_cast<int64_t>(appOpenedTimes_) + 1);
    setIntegerForKey(kKeyAppOpenedTimes, appOpenedTimes_);
}

} // namespace oxakit
