// The settings readers on any stored text: as a damaged file holds it (raw) and as a
// scrambled value of any content, through the typed readers and the cached values.
#include "engine/KeyValueStore.h"
#include "framework/BuildSettings.h"
#include "framework/OxaUserDefaultManager.h"
#include "framework/OxaUtility.h"

#include <cstdint>
#include <memory>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = [] {
        engine::KeyValueStore::setShared(std::make_unique<engine::KeyValueStore>(":memory:"));
        return true;
    }();
    (void)ready;
    const std::string text(reinterpret_cast<const char*>(data), size);
    engine::KeyValueStore& raw = engine::KeyValueStore::shared();
    const std::string scrambled = oxakit::OxaUtility::simpleEncrypt(text, oxakit::scrambleKeyChar());
    for (const char* key : {"key001", "key004", "key006"})
        raw.setStringForKey(key, text);
    for (const char* key : {"key002", "key005", "key007", "key008"})
        raw.setStringForKey(key, scrambled);

    oxakit::OxaUserDefaultManager::purgeOxaUserDefaultManager();
    oxakit::OxaUserDefaultManager* settings = oxakit::OxaUserDefaultManager::sharedOxaUserDefaultManager();
    for (const char* key : {"key001", "key007"}) {
        settings->getIntegerForKey(key, -1);
        settings->getBoolForKey(key, true);
        settings->getFloatForKey(key, 0.5f);
        settings->getDoubleForKey(key, 0.5);
        settings->getStringForKey(key, "none");
    }
    settings->addCurrentGold(7);
    settings->addCurrentScore(-7);
    settings->increaseAppOpengedTimes();
    return 0;
}
