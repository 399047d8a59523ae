// The settings store of the game: every value is kept scrambled in the engine's key-value
// store, and the values read most often (switches, progress, gold, score) are cached.
#pragma once

#include <string>

namespace oxakit {

class OxaUserDefaultManager {
  public:
    // The range stored progress is read within (the game's 72 levels in 6 themes): a value
    // outside it, from a damaged or edited store, reads as the nearest one inside.
    static constexpr int kHighestLevel = 72;
    static constexpr int kHighestTheme = 6;

    // The instance; the first call creates it and loads every cached value from the store.
    static OxaUserDefaultManager* sharedOxaUserDefaultManager();
    // Drops the instance; the next access loads afresh.
    static void purgeOxaUserDefaultManager();
    // Makes sure the instance exists (launch calls it).
    static bool init();

    // Scrambled values of any key. A reader returns `defaultValue` when the key is absent or
    // its stored text is malformed (not Base64, not a number of that type).
    void setIntegerForKey(const std::string& key, int value);
    int getIntegerForKey(const std::string& key, int defaultValue = 0) const;
    void setBoolForKey(const std::string& key, bool value);
    bool getBoolForKey(const std::string& key, bool defaultValue = false) const;
    void setFloatForKey(const std::string& key, float value);
    float getFloatForKey(const std::string& key, float defaultValue = 0.0f) const;
    void setDoubleForKey(const std::string& key, double value);
    double getDoubleForKey(const std::string& key, double defaultValue = 0.0) const;
    void setStringForKey(const std::string& key, const std::string& value);
    std::string getStringForKey(const std::string& key, const std::string& defaultValue = "") const;

    // Cached values: `reload` re-reads the store and refreshes the cache first.
    bool getSound(bool reload = false);   // sound effects muted
    bool getBGSound(bool reload = false); // background music muted
    int getLevelUnlocked(bool reload = false);
    int getThemeUnlocked(bool reload = false);
    int getCurrentGold(bool reload = false);
    int getCurrentScore(bool reload = false);
    int getAppOpengedTimes(bool reload = false);

    // The switches are written only when they change.
    void setSound(bool muted);
    void setBGSound(bool muted);
    // Progress never goes down: only a higher value is taken.
    void setLevelUnlocked(int level);
    void setThemeUnlocked(int theme);
    // Gold and score are never stored negative; setting the cached value writes nothing.
    void setCurrentGold(int gold);
    void addCurrentGold(int delta);
    void setCurrentScore(int score);
    void addCurrentScore(int delta);
    void increaseAppOpengedTimes();

  private:
    OxaUserDefaultManager();

    void encryptAndSave(const std::string& text, unsigned char keyChar, const std::string& key) const;
    // The descrambled text; false when the key is absent or its text is not Base64.
    bool decryptAndGetText(unsigned char keyChar, const std::string& key, std::string& text) const;
    int decryptAndGetInt(unsigned char keyChar, const std::string& key, int defaultValue) const;
    bool decryptAndGetBool(unsigned char keyChar, const std::string& key, bool defaultValue) const;
    float decryptAndGetFloat(unsigned char keyChar, const std::string& key, float defaultValue) const;
    double decryptAndGetDouble(unsigned char keyChar, const std::string& key, double defaultValue) const;
    std::string decryptAndGetString(unsigned char keyChar, const std::string& key,
                                    const std::string& defaultValue) const;

    // Progress read back from the store: from 1 to `highest`.
    int readProgress(const char* key, int highest) const;
    // Gold and score read back from the store: never negative.
    int readNonNegative(const char* key) const;
    // Gold and score: the cached value, never negative, stored when it changed.
    void setNonNegative(int& cached, int value, const char* key);

    bool soundMuted_ = false;
    bool musicMuted_ = false;
    int levelUnlocked_ = 1;
    int themeUnlocked_ = 1;
    int currentScore_ = 0;
    int currentGold_ = 0;
    int appOpenedTimes_ = 0;
};

} // namespace oxakit
