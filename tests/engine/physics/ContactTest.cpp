/*
 * Runs fixed physics steps over small scenes of boxes and compares the contacts their listeners
 * hear, in order, with an expected journal. A mover has a body and is given targets for its steps;
 * a plain box has none and stands still. A body's move is swept from its old position to the new
 * one, and contacts along the way are reported to both sides when they begin, not again while they
 * last. The journal is shared by a scene's listeners, so it also fixes who hears first. Most
 * distances follow from unit boxes: two of them touch when their centres are 1 apart.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <vector>

#include "PhysicsScene.h"
#include "engine/Log.h"

namespace engine {
namespace {

using testing::ContactJournal;
using testing::Journal;
using testing::PhysicsScene;
using testing::The;

// Moves its body along +x at a fixed speed, as the kit's cars drive.
class Driver : public Component {
public:
    explicit Driver(float speed) : speed_(speed) {}

protected:
    // The factor is the step length in seconds, so a speed of 5 moves the body 0.1 per step. The
    // move has to go through MovePosition: writing the transform would teleport the body, and
    // nothing between would be hit.
    void FixedUpdate() override {
        auto& body = The<Rigidbody>(gameObject());
        body.MovePosition(body.position() + Vector3(speed_, 0.0f, 0.0f) * 0.02f);
    }

private:
    float speed_;
};

class Contacts : public PhysicsScene {};

TEST_F(Contacts, ADrivingCarAndTheBoxItHitsBothHearItOnceWhileItLasts) {
    GameObject& car = Mover("car", {0.0f, 0.0f, 0.0f});
    car.AddComponent<Driver>(5.0f);
    GameObject& block = Box("block", {3.0f, 0.0f, 0.0f});
    // The car drives on into and through the block: still one contact.
    Steps(40);
    // Forty steps of 0.1 carry the car from 0 to 4. It first touches the block at x = 2 and has
    // passed through it by the end, yet each side has heard a single report.
    EXPECT_EQ(journal, (Journal{"car:Collision(block)", "block:Collision(car)"}));

    const Collision& seenByBlock = The<ContactJournal>(block).collisions.at(0);
    EXPECT_EQ(seenByBlock.collider, &The<BoxCollider>(car));
    EXPECT_EQ(seenByBlock.rigidbody, &The<Rigidbody>(car));
    // The relative velocity is the other's minus the listener's own: 5 - 0 for the block, 0 - 5
    // for the car.
    EXPECT_NEAR(seenByBlock.relativeVelocity.x, 5.0f, 1e-3f);
    const Collision& seenByCar = The<ContactJournal>(car).collisions.at(0);
    // The block has a collider but no body, so there is none to report.
    EXPECT_EQ(seenByCar.rigidbody, nullptr);
    EXPECT_NEAR(seenByCar.relativeVelocity.x, -5.0f, 1e-3f);
    // They met on the block's near face.
    EXPECT_NEAR(seenByCar.point.x, 2.5f, 2e-3f);
    EXPECT_NEAR(seenByCar.point.y, 0.0f, 1e-5f);
}

TEST_F(Contacts, AContactThatEndsAndBeginsAgainIsReportedAgain) {
    // The block's near face is at 2.5, so the car is inside once its centre is past 2.0.
    const Vector3 in(2.2f, 0.0f, 0.0f);
    const Vector3 deeper(2.4f, 0.0f, 0.0f);
    const Vector3 out(0.0f);
    Mover("car", out, {in, deeper, deeper, out, out, in});
    Box("block", {3.0f, 0.0f, 0.0f});
    // Targets are used one per step: enter, two steps inside, two outside, enter again. The last
    // two steps have no target left and find the car still inside, which adds no report.
    Steps(8);
    EXPECT_EQ(journal, (Journal{"car:Collision(block)", "block:Collision(car)", "car:Collision(block)",
                                "block:Collision(car)"}));
}

struct ContactCase {
    const char* name;
    Vector3 moverStart;
    Vector3 moverEnd;  // where one MovePosition sends it
    Vector3 other;     // a unit box standing there
    bool contact;
};

// The scene fixture is already a test class, so the parameter comes in through the interface
// alone.
class ContactGeometry : public PhysicsScene, public ::testing::WithParamInterface<ContactCase> {};

// Unit boxes in neighbouring cells touch face to face; that is the normal state of a jammed lot
// and must never count as a crash.
const ContactCase kContactCases[] = {
    {"NeighboursFaceToFaceStandStill", {0, 0, 0}, {0, 0, 0}, {1, 0, 0}, false},
    {"SlidingAlongANeighboursFace", {0, 0, 0}, {0, 0, 0.5f}, {1, 0, 0.3f}, false},
    {"NeighbourInTheNextRowAcross", {0, 0, 0}, {0, 0, 0.5f}, {0, 0, 1.5f}, false},
    {"MovingAwayFromANeighbour", {0, 0, 0}, {-0.4f, 0, 0}, {1, 0, 0}, false},
    {"StoppingExactlyFaceToFace", {-1, 0, 0}, {0, 0, 0}, {1, 0, 0}, false},
    {"NeighboursAfterTenRoundedSteps",
     {0, 0, 0},
     {[] {
          // In float, ten additions of 0.1 end a hair above 1, so the boxes overlap by about a
          // ten-millionth. That must pass as touching, while the push of 0.01 in the next case
          // must count.
          float x = 0.0f;
          for (int i = 0; i < 10; ++i) {
              x += 0.1f;
          }
          return x;
      }(),
      0, 0},
     {2, 0, 0},
     false},
    {"PushingIntoANeighbourByAHair", {0, 0, 0}, {0.01f, 0, 0}, {1, 0, 0}, true},
    {"EndingInsideAnotherBox", {0, 0, 0}, {0.5f, 0, 0}, {1.2f, 0, 0}, true},
    {"OverlappingWithoutMoving", {0, 0, 0}, {0, 0, 0}, {0.5f, 0, 0}, true},
};

TEST_P(ContactGeometry, ContactOnlyWhenTheBoxesShareVolume) {
    const ContactCase& c = GetParam();
    Mover("car", c.moverStart, {c.moverEnd});
    Box("other", c.other);
    Steps(1);
    EXPECT_EQ(!journal.empty(), c.contact) << ::testing::PrintToString(journal);
}

INSTANTIATE_TEST_SUITE_P(Physics, ContactGeometry, ::testing::ValuesIn(kContactCases),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(Contacts, AFastCarMeetsTheFirstBoxInItsWayAndNeverPassesThrough) {
    // Five units in one step, across two boxes: both are met, the nearer first (though it was
    // created last), each where its near face stands in the sweep.
    GameObject& car = Mover("car", {0.0f, 0.0f, 0.0f}, {{6.0f, 0.0f, 0.0f}});
    Box("far", {5.0f, 0.0f, 0.0f});
    Box("near", {2.0f, 0.0f, 0.0f}, {0.1f, 1.0f, 1.0f});
    Steps(1);
    const auto& heard = The<ContactJournal>(car).collisions;
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[0].gameObject->name(), "near");
    // The near box is 0.1 thick, so its face is at 2 - 0.05 = 1.95. The car's front starts at 0.5
    // and covers 1.45 of its 6 units before touching, a fraction of about 0.242.
    EXPECT_NEAR(heard[0].fraction, (1.95f - 0.5f) / 6.0f, 1e-3f);
    EXPECT_NEAR(heard[0].point.x, 1.95f, 2e-3f);
    EXPECT_EQ(heard[1].gameObject->name(), "far");
    // The far face is at 4.5, reached after 4 of the 6 units.
    EXPECT_NEAR(heard[1].fraction, 4.0f / 6.0f, 1e-3f);
}

TEST_F(Contacts, ACarDrivingIntoAStandingCarIsTheFirstToHear) {
    // Created first on purpose: the order of the reports must follow who moved, not who was made
    // first.
    Mover("standing", {3.0f, 0.0f, 0.0f});
    Mover("driving", {0.0f, 0.0f, 0.0f}, {{2.5f, 0.0f, 0.0f}});
    Steps(1);
    EXPECT_EQ(journal, (Journal{"driving:Collision(standing)", "standing:Collision(driving)"}));
}

TEST_F(Contacts, TwoCarsDrivingIntoEachOtherMeetHalfWay) {
    GameObject& left = Mover("left", {0.0f, 0.0f, 0.0f}, {{2.0f, 0.0f, 0.0f}});
    Mover("right", {4.0f, 0.0f, 0.0f}, {{2.0f, 0.0f, 0.0f}});
    Steps(1);
    ASSERT_EQ(journal.size(), 2u);
    const auto& heard = The<ContactJournal>(left).collisions;
    ASSERT_EQ(heard.size(), 1u);
    // The fronts start 3 apart and close 4 in the step, so they touch after three quarters of it,
    // when the left front is at 0.5 + 1.5 = 2.
    EXPECT_NEAR(heard[0].point.x, 2.0f, 2e-3f);
    // Each car covers 2 units in 0.02 s, which is 100 per second; seen from the left car that is
    // -100 - 100 = -200.
    EXPECT_NEAR(heard[0].relativeVelocity.x, -200.0f, 0.5f);
}

TEST_F(Contacts, ATriggerIsEnteredOnceAndNeverCollides) {
    GameObject& car = Mover("car", {0.0f, 0.0f, 0.0f});
    car.AddComponent<Driver>(10.0f);
    GameObject& road = Box("road", {3.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 9.0f});
    // Set before the first step, so the road is never met as a solid box.
    The<BoxCollider>(road).isTrigger = true;
    // Thirty steps of 0.2 take the car to 6, right across the road and out again; leaving adds
    // nothing to the journal.
    Steps(30);
    EXPECT_EQ(journal, (Journal{"car:Trigger(road)", "road:Trigger(car)"}));
}

TEST_F(Contacts, BoxesWithoutABodyNeverMeet) {
    Box("a", {0.0f, 0.0f, 0.0f});
    GameObject& b = Box("b", {5.0f, 0.0f, 0.0f});
    Steps(1);
    // Now the boxes overlap by 0.8, and still nothing is reported, since neither has a body.
    b.transform().SetPosition({0.2f, 0.0f, 0.0f});
    Steps(2);
    EXPECT_TRUE(journal.empty());
}

TEST_F(Contacts, WritingTheTransformTeleportsWithoutSweeping) {
    // Placing a pooled car for the next level must not crash it into everything between.
    GameObject& car = Mover("car", {0.0f, 0.0f, 0.0f});
    Box("between", {3.0f, 0.0f, 0.0f});
    Steps(1);
    // The straight way from 0 to 6 leads through the box at 3, so a sweep would report it.
    car.transform().SetPosition({6.0f, 0.0f, 0.0f});
    Steps(2);
    EXPECT_TRUE(journal.empty());
    car.transform().SetPosition({3.3f, 0.0f, 0.0f});
    Steps(1);
    EXPECT_EQ(journal.size(), 2u) << "landing on a box is a contact";
}

TEST_F(Contacts, ABodyThatIsNotKinematicRidesItsVelocityUntilItIsZeroed) {
    GameObject& car = Mover("car", {0.0f, 0.0f, 0.0f});
    auto& body = The<Rigidbody>(car);
    body.isKinematic = false;
    body.velocity = {10.0f, 0.0f, 0.0f};
    Box("block", {3.0f, 0.0f, 0.0f});
    // The step limit ends the test if no contact ever comes; the assertion stops it there, as the
    // checks below need one.
    ASSERT_TRUE(runtime.StepUntil(50, [&] { return !journal.empty(); }));
    body.velocity = Vector3(0.0f);
    const Vector3 stopped = body.position();
    Steps(5);
    EXPECT_EQ(body.position(), stopped);
    // The velocity gives 0.2 per step and the boxes touch at x = 2, so the contact is noticed
    // within about one step beyond that.
    EXPECT_GT(stopped.x, 2.0f);
    EXPECT_LT(stopped.x, 2.3f);
}

// The change is made once the scene is complete and before its first step. An empty journal means
// that neither side may hear anything.
struct SwitchedOffCase {
    const char* name;
    std::function<void(GameObject& car, GameObject& block)> switchOff;
    Journal expected;
};

// The car drives through the block's cell; whatever is switched off takes no part.
const SwitchedOffCase kSwitchedOffCases[] = {
    {"InactiveBlock", [](GameObject&, GameObject& block) { block.SetActive(false); }, {}},
    {"DisabledBlockCollider",
     [](GameObject&, GameObject& block) { The<BoxCollider>(block).SetEnabled(false); },
     {}},
    {"DisabledListenerOnly",
     [](GameObject&, GameObject& block) { The<ContactJournal>(block).SetEnabled(false); },
     {"car:Collision(block)"}},
    {"InactiveParentOfTheBlock",
     [](GameObject&, GameObject& block) { block.transform().Root().gameObject().SetActive(false); },
     {}},
    {"DisabledBodyLeavesTheCarStanding",
     [](GameObject& car, GameObject&) { The<Rigidbody>(car).SetEnabled(false); },
     {}},
};

class SwitchedOff : public PhysicsScene, public ::testing::WithParamInterface<SwitchedOffCase> {};

TEST_P(SwitchedOff, TakesNoPartInContacts) {
    GameObject& car = Mover("car", {0.0f, 0.0f, 0.0f});
    car.AddComponent<Driver>(10.0f);
    GameObject& parent = runtime.scene().CreateGameObject("parent");
    GameObject& block = Box("block", {3.0f, 0.0f, 0.0f});
    // Gives the block a root other than itself, which the inactive-parent case switches off; the
    // block's own active flag is left alone there.
    block.transform().SetParent(&parent.transform());
    GetParam().switchOff(car, block);
    // Ten units of driving, far past the block, so a silent journal cannot come from stopping
    // short.
    Steps(50);
    EXPECT_EQ(journal, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Physics, SwitchedOff, ::testing::ValuesIn(kSwitchedOffCases),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(Contacts, ABoxSwitchedBackOnInsideTheCarIsMetAgain) {
    Mover("car", {0.0f, 0.0f, 0.0f});
    GameObject& block = Box("block", {0.5f, 0.0f, 0.0f});
    Steps(1);
    ASSERT_EQ(journal.size(), 2u);
    block.SetActive(false);
    // This step runs with the block off and lets the old contact end; the overlap found after
    // switching on then counts as new and adds two more reports.
    Steps(1);
    block.SetActive(true);
    Steps(1);
    EXPECT_EQ(journal.size(), 4u);
}

// Switches its own object off when it hears a contact, as a piece removed on impact would.
class Vanish : public Component {
public:
    void OnCollisionEnter(const Collision&) override { gameObject().SetActive(false); }
};

// Stands for a faulty handler on an object whose journal must still be written.
class Throw : public Component {
public:
    void OnCollisionEnter(const Collision&) override { throw std::runtime_error("bad handler"); }
};

TEST_F(Contacts, ACallbackThatThrowsOrSwitchesOffSparesTheOtherReports) {
    CaptureLog log;
    GameObject& car = Mover("car", {0.0f, 0.0f, 0.0f}, {{1.2f, 0.0f, 0.0f}});
    car.AddComponent<Throw>();
    GameObject& first = Box("first", {1.0f, 0.0f, 0.0f}, {0.2f, 1.0f, 1.0f});
    first.AddComponent<Vanish>();
    Box("second", {2.0f, 0.0f, 0.0f});
    // The car ends at 1.2 with its front at 1.7, past the faces of both boxes at 0.9 and 1.5, so
    // one step holds both contacts. The first box switches itself off in the middle of the reports
    // and the car's handler throws at each, yet all four lines arrive.
    Steps(1);
    EXPECT_EQ(journal, (Journal{"car:Collision(first)", "first:Collision(car)", "car:Collision(second)",
                                "second:Collision(car)"}));
    // The exception is caught and logged with the callback and the object's name.
    EXPECT_TRUE(log.Contains(LogLevel::Error, "OnCollisionEnter of car threw: bad handler"));
}

TEST_F(Contacts, ACarRemovedOnImpactNeverReachesTheNextBox) {
    GameObject& car = Mover("car", {0.0f, 0.0f, 0.0f}, {{1.2f, 0.0f, 0.0f}});
    car.AddComponent<Vanish>();
    Box("first", {1.0f, 0.0f, 0.0f}, {0.2f, 1.0f, 1.0f});
    Box("second", {2.0f, 0.0f, 0.0f});
    Steps(1);
    // The same move as in the test before, but now the car itself goes. The box it hit still hears
    // of it, while the second contact of the same step is dropped.
    EXPECT_EQ(journal, (Journal{"car:Collision(first)", "first:Collision(car)"}));
}

TEST(PhysicsInstall, TakesInTheCollidersOfASceneBuiltBeforeIt) {
    Runtime runtime;
    runtime.SetFrameTime(0.02);
    Journal journal;
    GameObject& car = runtime.scene().CreateGameObject("car");
    car.AddComponent<BoxCollider>();
    // The move is requested before any physics world exists and must still be carried out by the
    // first step after the install.
    car.AddComponent<Rigidbody>().MovePosition({0.5f, 0.0f, 0.0f});
    car.AddComponent<testing::ContactJournal>(journal);
    GameObject& block = runtime.scene().CreateGameObject("block");
    block.transform().SetPosition({1.2f, 0.0f, 0.0f});
    block.AddComponent<BoxCollider>();
    PhysicsWorld& world = PhysicsWorld::Install(runtime);
    // A second install returns the world already there.
    EXPECT_EQ(&PhysicsWorld::Install(runtime), &world);
    runtime.Frame(0.02);
    // Only the car carries a journal, so the block's side leaves no line.
    EXPECT_EQ(journal, (Journal{"car:Collision(block)"}));
    // The ray falls at x = 1.2, beyond the car's front at 1.0, so the hit must be the block, which
    // shows that a collider without a body was taken in too.
    EXPECT_TRUE(world.Raycast(Ray({1.2f, 5.0f, 0.0f}, {0.0f, -1.0f, 0.0f})).has_value());
}

}  // namespace
}  // namespace engine
