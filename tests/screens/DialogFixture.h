// The game fixture for the shop and skip dialogs: a fresh stock, gold set by hand, counts
// of sounds and of the stock-changed notification, and the title screen as a second host.
#pragma once

#include "../chain/GameFixture.h"
#include "engine/NotificationCenter.h"
#include "framework/StateDump.h"
#include "screens/OnboardingHints.h"
#include "screens/ShopLayer.h"
#include "screens/WelcomeLayer.h"

namespace dialogtest {

class DialogFixture : public gametest::GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        oxakit::OxaIAPHelper::purgeOxaIAPHelper();
        // A returning player: level 1's first-play hints would hold its chains.
        store()->setBoolForKey(OnboardingHints::kShownKey, true);
        engine::NotificationCenter::getInstance()->addObserver(
            this, [this](engine::Ref*) { ++notifications; }, "NOTI_MSG_IAP_ITEM_AMOUNT_CHANGED");
    }
    void TearDown() override {
        engine::NotificationCenter::getInstance()->removeObserver(this, "NOTI_MSG_IAP_ITEM_AMOUNT_CHANGED");
        GameFixture::TearDown();
        oxakit::OxaIAPHelper::purgeOxaIAPHelper();
    }

    static oxakit::OxaUserDefaultManager* store() {
        return oxakit::OxaUserDefaultManager::sharedOxaUserDefaultManager();
    }
    static oxakit::OxaIAPHelper* stock() { return oxakit::OxaIAPHelper::sharedOxaIAPHelper(); }
    static int gold() { return store()->getCurrentGold(false); }
    static void setGold(int amount) { store()->setCurrentGold(amount); }

    int playCount(const std::string& file) {
        int n = 0;
        for (const engine::AudioCall& call : audio().callsOf(engine::AudioOp::PlayEffect))
            n += call.file == file;
        return n;
    }

    // The title screen, running.
    WelcomeLayer* startTitle() {
        engine::Scene* scene = WelcomeLayer::scene();
        auto* title = dynamic_cast<WelcomeLayer*>(scene->getChildren().front());
        engine::Director::getInstance()->runWithScene(scene);
        return title;
    }

    // The first child of `parent` of class T, or nullptr.
    template <class T> static T* childOf(const engine::Node* parent) {
        for (engine::Node* child : parent->getChildren()) {
            if (auto* found = dynamic_cast<T*>(child))
                return found;
        }
        return nullptr;
    }

    // A tap at a node's place on the screen.
    void tap(const engine::Node* node) { tapAt(node->getParent()->convertToWorldSpace(node->getPosition())); }
    void tapAt(engine::Vec2 at) {
        backend->touchBegan(at);
        backend->step(1);
        backend->touchEnded(at);
        backend->step(1);
    }

    std::string dump() {
        return oxakit::writeStateDump(engine::Director::getInstance()->getRunningScene(), 0, false);
    }

    int notifications = 0;
};

} // namespace dialogtest
