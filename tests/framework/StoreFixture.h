// A fresh in-memory settings store and no cached manager, for every test that saves.
#pragma once

#include "engine/KeyValueStore.h"
#include "framework/OxaUserDefaultManager.h"

#include <gtest/gtest.h>

#include <memory>

class FreshStoreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::KeyValueStore::setShared(std::make_unique<engine::KeyValueStore>(":memory:"));
        oxakit::OxaUserDefaultManager::purgeOxaUserDefaultManager();
    }
    void TearDown() override { oxakit::OxaUserDefaultManager::purgeOxaUserDefaultManager(); }

    engine::KeyValueStore& raw() { return engine::KeyValueStore::shared(); }
    oxakit::OxaUserDefaultManager* manager() {
        return oxakit::OxaUserDefaultManager::sharedOxaUserDefaultManager();
    }
    // Simulates a restart: the next access reloads from the store.
    void restart() { oxakit::OxaUserDefaultManager::purgeOxaUserDefaultManager(); }
};
