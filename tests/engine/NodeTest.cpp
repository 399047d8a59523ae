// Nodes: drawing order by z and arrival, transforms and conversions, colour and opacity
// cascading, the enter/exit life cycle with cleanup, tags and user objects.
#include "engine/Node.h"
#include "engine/backend/SdlRenderer.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "CoreFixture.h"
#include "engine/Actions.h"
#include "engine/Renderer.h"

namespace {

using namespace engine;
using enginetest::CoreFixture;
using enginetest::EventLog;

// Logs its draws and life-cycle hooks as "<name>:<hook>".
class Probe : public Node {
  public:
    // The log is kept as a bare pointer and the exit and cleanup hooks still write to it, so it
    // has to outlive every probe that uses it.
    static Probe* create(const std::string& name, EventLog* log) {
        auto* p = new Probe();
        p->name_ = name;
        p->log_ = log;
        return autoreleased(p, p->init());
    }
    // Paints nothing: the drawing tests read the order of the names in the log and never look at
    // pixels.
    void draw(Renderer&, const AffineTransform&) override { log_->add(name_); }
    // Each hook logs before it calls Node's version, which passes the event on to the children.
    // Logging afterwards would put the children's entries ahead of their parent's and break the
    // orders the life-cycle test expects.
    void onEnter() override { log_->add(name_ + ":enter"), Node::onEnter(); }
    void onEnterTransitionDidFinish() override {
        log_->add(name_ + ":finish"), Node::onEnterTransitionDidFinish();
    }
    void onExitTransitionDidStart() override {
        log_->add(name_ + ":exitStart"), Node::onExitTransitionDidStart();
    }
    void onExit() override { log_->add(name_ + ":exit"), Node::onExit(); }
    void cleanup() override { log_->add(name_ + ":cleanup"), Node::cleanup(); }

  private:
    std::string name_;
    EventLog* log_ = nullptr;
};

class Nodes : public CoreFixture {
  protected:
    // The tiny surface exists only because visit() needs a renderer to hand to draw().
    void SetUp() override {
        CoreFixture::SetUp();
        surface = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer = SdlRenderer::createSoftware(surface);
        ASSERT_NE(renderer, nullptr);
    }
    void TearDown() override {
        // The renderer draws into the surface, so it has to go before the surface is freed.
        renderer.reset();
        SDL_FreeSurface(surface);
        CoreFixture::TearDown();
    }
    // Empties the log before the visit, so that entries left by hooks or an earlier visit cannot
    // mix with the names drawn in this one.
    std::vector<std::string> drawOrder(Node* root) {
        log.take();
        root->visit(*renderer, AffineTransform::identity());
        return log.take();
    }

    SDL_Surface* surface = nullptr;
    std::unique_ptr<Renderer> renderer;
    EventLog log;
};

TEST_F(Nodes, DrawOrderIsZThenOrderOfArrival) {
    Probe* parent = Probe::create("P", &log);
    Probe* a = Probe::create("a", &log);
    parent->addChild(a, 0);
    parent->addChild(Probe::create("b", &log), -1);
    parent->addChild(Probe::create("c", &log), 0);
    parent->addChild(Probe::create("d", &log), 2);
    parent->addChild(Probe::create("e", &log), -1);
    // Children below z 0 are drawn before the parent itself, the others after it. b and e share z
    // -1 and keep the order in which they were added, as do a and c at z 0.
    EXPECT_EQ(drawOrder(parent), (std::vector<std::string>{"b", "e", "P", "a", "c", "d"}));
    parent->reorderChild(a, 0); // same z, but now the latest arrival
    EXPECT_EQ(drawOrder(parent), (std::vector<std::string>{"b", "e", "P", "c", "a", "d"}));
    // Changing z also counts as a new arrival: a joins b and e at z -1 and is drawn after both,
    // yet still before P.
    a->setZOrder(-1);
    EXPECT_EQ(drawOrder(parent), (std::vector<std::string>{"b", "e", "a", "P", "c", "d"}));
    // The child list itself is sorted by now, not just the drawing. The lookup below relies on
    // that, because it takes the first match.
    EXPECT_EQ(parent->getChildren().front()->getZOrder(), -1);

    parent->getChildByTag(Node::kInvalidTag)->setVisible(false); // the first in order: b
    EXPECT_EQ(drawOrder(parent), (std::vector<std::string>{"e", "a", "P", "c", "d"}));
}

// One node setup and a point given twice: `local` is measured from the lower left corner of the
// node's content box, `world` is where that point must land.
struct TransformCase {
    // Becomes part of the test's name in gtest, so it has to be unique and made of letters, digits
    // and underscores only.
    const char* name;
    Vec2 position, anchor;
    Size size;
    float rotation;
    Vec2 scale;
    bool ignoreAnchor;
    Vec2 local, world;
};

class Transforms : public CoreFixture, public ::testing::WithParamInterface<TransformCase> {};

// The node has no parent, so world space and the space it is positioned in are the same. The way
// back needs an invertible transform, so a case must not use a scale of 0.
TEST_P(Transforms, LocalPointLandsInTheParent) {
    const TransformCase& c = GetParam();
    Node* node = Node::create();
    node->setPosition(c.position);
    node->setAnchorPoint(c.anchor);
    node->setContentSize(c.size);
    node->setRotation(c.rotation);
    node->setScale(c.scale.x, c.scale.y);
    node->ignoreAnchorPointForPosition(c.ignoreAnchor);
    Vec2 world = node->convertToWorldSpace(c.local);
    EXPECT_NEAR(world.x, c.world.x, 1e-4);
    EXPECT_NEAR(world.y, c.world.y, 1e-4);
    Vec2 back = node->convertToNodeSpace(world);
    EXPECT_NEAR(back.x, c.local.x, 1e-4);
    EXPECT_NEAR(back.y, c.local.y, 1e-4);
}

// The point is taken relative to the anchor, scaled, turned and then moved to the position. For
// rotatedClockwise the anchor lies at (10, 5) in the box, so (20, 5) becomes (10, 0), turns to (0,
// -10) and lands at (100, 40). Ignoring the anchor puts the unscaled box's lower left corner on
// the position, but scaling still happens about the anchor: in ignoreAnchorScaled the corner is 10
// left of the anchor, then 20, which gives x = 100 + 10 - 20 = 90.
INSTANTIATE_TEST_SUITE_P(
    Cases, Transforms,
    ::testing::Values(
        TransformCase{"anchorCentre", {100, 50}, {0.5f, 0.5f}, {20, 10}, 0, {1, 1}, false, {0, 0}, {90, 45}},
        // Clockwise: the right-hand middle of the box turns to below the anchor.
        TransformCase{
            "rotatedClockwise", {100, 50}, {0.5f, 0.5f}, {20, 10}, 90, {1, 1}, false, {20, 5}, {100, 40}},
        TransformCase{
            "scaledAboutAnchor", {100, 50}, {0.5f, 0.5f}, {20, 10}, 0, {2, 2}, false, {0, 0}, {80, 40}},
        TransformCase{"ignoreAnchor", {100, 50}, {0.5f, 0.5f}, {20, 10}, 0, {1, 1}, true, {0, 0}, {100, 50}},
        TransformCase{
            "ignoreAnchorScaled", {100, 50}, {0.5f, 0.5f}, {20, 10}, 0, {2, 2}, true, {0, 0}, {90, 45}},
        TransformCase{"flippedY", {10, 10}, {0, 0}, {20, 10}, 0, {2, -1}, false, {3, 4}, {16, 6}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Nodes, NestedConversionsAndBoundingBox) {
    Node* parent = Node::create();
    parent->setPosition(200, 100);
    parent->setRotation(90);
    Node* child = Node::create();
    child->setPosition(10, 0);
    parent->addChild(child);
    // The child's origin is (10, 0) in the parent. A clockwise quarter turn makes that (0, -10),
    // and adding (200, 100) gives (200, 90).
    Vec2 world = child->convertToWorldSpace({0, 0});
    EXPECT_NEAR(world.x, 200, 1e-4);
    EXPECT_NEAR(world.y, 90, 1e-4);
    // The same path backwards: (200, 80) is (0, -20) from the parent, which turns back to (20, 0),
    // and taking off the child's own 10 leaves (10, 0).
    Vec2 local = child->convertToNodeSpace({200, 80});
    EXPECT_NEAR(local.x, 10, 1e-4);
    EXPECT_NEAR(local.y, 0, 1e-4);

    Node* box = Node::create();
    box->setContentSize({20, 10});
    box->setAnchorPoint({0.5f, 0.5f});
    box->setPosition(100, 50);
    box->setRotation(90);
    // The box is the upright one around the turned node, in the parent's space. 20 × 10 on its
    // side is 10 wide and 20 high, centred on (100, 50), so it starts at (95, 40).
    Rect r = box->boundingBox();
    EXPECT_NEAR(r.origin.x, 95, 1e-4);
    EXPECT_NEAR(r.origin.y, 40, 1e-4);
    EXPECT_NEAR(r.size.width, 10, 1e-4);
    EXPECT_NEAR(r.size.height, 20, 1e-4);
}

TEST_F(Nodes, OpacityAndColourCascadeOnlyWhereEnabled) {
    Node* parent = Node::create();
    Node* child = Node::create();
    Node* grandchild = Node::create();
    parent->addChild(child);
    child->addChild(grandchild);
    parent->setCascadeOpacityEnabled(true);
    parent->setOpacity(128);
    child->setOpacity(128);
    // Opacities multiply as fractions of 255: 128 × 128 / 255 is about 64.
    EXPECT_EQ(child->getDisplayedOpacity(), 64);
    EXPECT_EQ(grandchild->getDisplayedOpacity(), 255); // the child does not cascade
    // Switching the cascade on takes effect at once, without another setOpacity(). The grandchild
    // gets the child's displayed 64, not its own set value of 128.
    child->setCascadeOpacityEnabled(true);
    EXPECT_EQ(grandchild->getDisplayedOpacity(), 64);
    // Displayed values are worked out again from the set ones, so the child returns to exactly 128
    // and hands that on to the grandchild.
    parent->setCascadeOpacityEnabled(false);
    EXPECT_EQ(child->getDisplayedOpacity(), 128);
    EXPECT_EQ(grandchild->getDisplayedOpacity(), 128);

    parent->setCascadeColorEnabled(true);
    parent->setColor({255, 0, 128});
    Node* late = Node::create();
    late->setColor({128, 255, 255});
    parent->addChild(late); // a child added later picks the cascade up
    // Colours multiply channel by channel: 128 × 255, 255 × 0 and 255 × 128, each over 255. The
    // colour that was set stays untouched, as the next line checks.
    EXPECT_EQ(late->getDisplayedColor(), Color3B(128, 0, 128));
    EXPECT_EQ(late->getColor(), Color3B(128, 255, 255));
}

TEST_F(Nodes, LifeCycleHooksRunParentFirstAndRemovalCleansTheSubtree) {
    Scene* scene = runScene();
    Probe* parent = Probe::create("P", &log);
    Probe* child = Probe::create("C", &log);
    parent->addChild(child);
    // Both the endless action and the timer are attached while the child is outside a scene. They
    // would never end by themselves, so their absence at the end of the test proves that the
    // cleanup removed them.
    child->runAction(RepeatForever::create(RotateBy::create(1, 360)));
    child->schedule([](float) {}, "tick");
    EXPECT_TRUE(log.take().empty()); // nothing runs outside the scene

    // The scene is already running, so the whole subtree enters within this call, and the finish
    // hooks follow only when every node has entered.
    scene->addChild(parent);
    EXPECT_EQ(log.take(), (std::vector<std::string>{"P:enter", "C:enter", "P:finish", "C:finish"}));
    EXPECT_TRUE(child->isRunning());

    // Removal drops the scene's hold on the parent. This reference keeps it, and the child through
    // it, alive for the checks below.
    RefPtr<Probe> keep = parent;
    // Each stage passes through the whole subtree before the next one starts, and cleanup comes
    // last, after both nodes have left the scene.
    scene->removeChild(parent, /*cleanup*/ true);
    EXPECT_EQ(log.take(), (std::vector<std::string>{"P:exitStart", "C:exitStart", "P:exit", "C:exit",
                                                    "P:cleanup", "C:cleanup"}));
    EXPECT_FALSE(child->isRunning());
    EXPECT_EQ(child->numberOfRunningActions(), 0u);
    EXPECT_FALSE(child->isScheduled("tick"));
}

TEST_F(Nodes, ChildrenAddedOrRemovedFromHooksAreSafe) {
    Scene* scene = runScene();
    struct Spawner : Node {
        // Changes the child list from inside the hook. The base call comes first, so the node is
        // running when the new child is added and that child enters straight away. The list grows
        // from one child to two, then loses its front, which leaves one.
        void onEnter() override {
            Node::onEnter();
            addChild(Node::create());
            if (!getChildren().empty())
                getChildren().front()->removeFromParent();
        }
    };
    // Built with a plain new, so the first reference has to be given to the pool by hand.
    auto* spawner = new Spawner();
    spawner->autorelease();
    spawner->addChild(Node::create());
    scene->addChild(spawner);
    ASSERT_EQ(spawner->getChildrenCount(), 1u);
    EXPECT_TRUE(spawner->getChildren().front()->isRunning());
}

TEST_F(Nodes, TagsUserDataAndUserObject) {
    Node* parent = Node::create();
    Node* tagged = Node::create();
    parent->addChild(tagged, 0, 10086);
    EXPECT_EQ(parent->getChildByTag(10086), tagged);
    EXPECT_EQ(parent->getChildByTag<Node>(10086), tagged);
    EXPECT_EQ(parent->getChildByTag(1), nullptr);

    Node* object = Node::create();
    // Compared as a difference, because the object may have other owners already. The node must
    // add exactly one reference of its own.
    const unsigned before = object->getReferenceCount();
    tagged->setUserObject(object);
    EXPECT_EQ(object->getReferenceCount(), before + 1);
    int data = 5;
    // Only the address is stored: the same pointer has to come back, and it points to a local
    // variable that ends with the test.
    tagged->setUserData(&data);
    EXPECT_EQ(tagged->getUserData(), &data);

    parent->removeChildByTag(10086);
    EXPECT_EQ(parent->getChildrenCount(), 0u);
}

TEST_F(Nodes, AddingANodeThatHasAParentIsRefused) {
    Node* first = Node::create();
    Node* second = Node::create();
    Node* child = Node::create();
    first->addChild(child);
    // Each refused call must write exactly one line to stderr, so the newlines are counted.
    // Anything else that logs between the capture and its end would upset the count.
    testing::internal::CaptureStderr();
    second->addChild(child);
    first->addChild(nullptr);
    const std::string messages = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(messages.begin(), messages.end(), '\n'), 2);
    EXPECT_EQ(child->getParent(), first);
    EXPECT_EQ(second->getChildrenCount(), 0u);
}

} // namespace
