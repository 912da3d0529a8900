/*
 * Tests how transforms turn, nest and change parents, and how scenes and objects look up objects
 * by name and components by type. The expected vectors are worked out by hand for a system where
 * +z is forward and a positive turn about y is clockwise from above. Objects are made through a
 * Runtime's scene, and a destroyed one stays findable until the frame ends, so the tests run a
 * frame before checking that it has gone.
 */
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Runtime.h"

namespace engine {
namespace {

// Rotations in float leave small rounding errors, so components are compared with a tolerance.
void ExpectNear(const Vector3& actual, const Vector3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

TEST(Transform, TurningAboutYIsClockwiseSeenFromAbove) {
    // +90 about y takes +x to -z and +z (forward) to +x.
    Runtime runtime;
    Transform& car = runtime.scene().CreateGameObject("car").transform();
    car.SetEulerAngles({0.0f, 90.0f, 0.0f});
    ExpectNear(car.Forward(), {1.0f, 0.0f, 0.0f});
    ExpectNear(car.Right(), {0.0f, 0.0f, -1.0f});
    ExpectNear(car.Up(), {0.0f, 1.0f, 0.0f});
    const float a = glm::radians(30.0f);
    car.SetEulerAngles({0.0f, 30.0f, 0.0f});
    // For a turn by a, x becomes x cos a + z sin a and z becomes -x sin a + z cos a. With (2, 0,
    // 3) and 30 degrees that gives about (3.232, 0, 1.598).
    ExpectNear(car.TransformDirection({2.0f, 0.0f, 3.0f}),
               {2.0f * std::cos(a) + 3.0f * std::sin(a), 0.0f, -2.0f * std::sin(a) + 3.0f * std::cos(a)});
}

TEST(Transform, EulerAnglesRoundTripInZxyOrder) {
    const Vector3 cases[] = {{0, 0, 0}, {0, 270, 0}, {30, 45, 60}, {350, 10, 200}, {90, 0, 0}, {270, 180, 0}};
    for (const Vector3& euler : cases) {
        SCOPED_TRACE(testing::Message() << euler.x << " " << euler.y << " " << euler.z);
        const Quaternion q = EulerToQuaternion(euler);
        const Quaternion back = EulerToQuaternion(QuaternionToEuler(q));
        // Different angles can describe one rotation, notably at 90 or 270 about x, and q and -q
        // are the same rotation too. Comparing the absolute dot product with 1 accepts these
        // equivalents, where comparing the angles would not.
        EXPECT_NEAR(std::abs(glm::dot(q, back)), 1.0f, 1e-5f);  // the same rotation
    }
    // Angles come back without a minus sign: -90 is reported as 270.
    ExpectNear(QuaternionToEuler(EulerToQuaternion({0, -90, 0})), {0, 270, 0});
    // z first, then x, then y: tilting the nose down and then turning keeps the turn about world y.
    ExpectNear(EulerToQuaternion({90, 90, 0}) * Vectors::kForward, {0.0f, -1.0f, 0.0f});
    // The z turn takes up to -x, and the y turn then takes -x to +z. Turning about y first would
    // leave up where it was and end at -x.
    ExpectNear(EulerToQuaternion({0, 90, 90}) * Vectors::kUp, {0.0f, 0.0f, 1.0f});
}

TEST(Transform, WorldValuesDeriveThroughParentsAndSurviveReparenting) {
    Runtime runtime;
    Scene& scene = runtime.scene();
    GameObject& lot = scene.CreateGameObject("lot");
    lot.transform().SetPosition({10.0f, 0.0f, 0.0f});
    lot.transform().SetEulerAngles({0.0f, 90.0f, 0.0f});
    lot.transform().SetLocalScale({2.0f, 2.0f, 2.0f});
    GameObject& car = scene.CreateGameObject("car", &lot);
    car.transform().SetLocalPosition({0.0f, 0.0f, 1.0f});

    // The local offset of 1 along z is doubled by the scale and turned to +x by the lot's 90
    // degrees: 10 + 2 = 12.
    ExpectNear(car.transform().Position(), {12.0f, 0.0f, 0.0f});
    ExpectNear(car.transform().LossyScale(), {2.0f, 2.0f, 2.0f});
    ExpectNear(car.transform().InverseTransformPoint(car.transform().Position()), {0.0f, 0.0f, 0.0f});
    car.transform().SetPosition({10.0f, 0.0f, 4.0f});
    // The car is now 4 along world z from the lot. Undoing the turn makes that -4 along local x,
    // and undoing the scale of 2 makes it -2.
    ExpectNear(car.transform().LocalPosition(), {-2.0f, 0.0f, 0.0f});

    ASSERT_TRUE(car.transform().SetParent(nullptr));  // keeps its place in the world
    ExpectNear(car.transform().Position(), {10.0f, 0.0f, 4.0f});
    // With no parent left to supply the factor of 2, the local scale has to take it over for the
    // car to keep its size.
    ExpectNear(car.transform().LocalScale(), {2.0f, 2.0f, 2.0f});
    ExpectNear(car.transform().Forward(), {1.0f, 0.0f, 0.0f});
    EXPECT_EQ(lot.transform().ChildCount(), 0);

    ASSERT_TRUE(car.transform().SetParent(&lot.transform(), false));  // keeps its local values
    // The same numbers are now read in the lot's space, so this time the car moves in the world.
    ExpectNear(car.transform().LocalPosition(), {10.0f, 0.0f, 4.0f});
    EXPECT_FALSE(lot.transform().SetParent(&car.transform()));  // no cycles
}

TEST(Transform, ReparentingUnderAnInactiveParentDisablesAndFindFollowsPaths) {
    Runtime runtime;
    Scene& scene = runtime.scene();
    GameObject& canvas = scene.CreateGameObject("Canvas");
    GameObject& panel = scene.CreateGameObject("WinPanel", &canvas);
    GameObject& button = scene.CreateGameObject("Collect", &panel);
    GameObject& hidden = scene.CreateGameObject("Hidden");
    hidden.SetActive(false);

    EXPECT_EQ(scene.Find("Canvas/WinPanel/Collect"), &button);
    EXPECT_EQ(scene.Find("/Canvas/WinPanel"), &panel);
    // The first name of a path may match an object below the root.
    EXPECT_EQ(scene.Find("WinPanel/Collect"), &button);
    // Each further name must be a direct child. Collect lies under WinPanel, not directly under
    // Canvas, so this path finds nothing.
    EXPECT_EQ(scene.Find("Canvas/Collect"), nullptr);
    EXPECT_EQ(scene.Find("Collect"), &button);
    EXPECT_EQ(canvas.transform().Find("WinPanel/Collect"), &button.transform());

    panel.transform().SetParent(&hidden.transform());
    // The button's own flag is untouched; its activity in the hierarchy follows from its
    // ancestors, and the new one is inactive.
    EXPECT_FALSE(button.activeInHierarchy());
    EXPECT_TRUE(button.activeSelf());
    EXPECT_EQ(scene.Find("Hidden/WinPanel/Collect"), &button);  // inactive objects are found
    hidden.SetActive(true);
    EXPECT_TRUE(button.activeInHierarchy());
}

struct Marker : Component {};
struct Other : Component {};

TEST(Transform, FindByNameAnswersTheFirstLiveObjectThroughDestroysRenamesAndNewcomers) {
    Runtime runtime;
    Scene& scene = runtime.scene();
    GameObject& first = scene.CreateGameObject("Panel");
    GameObject& second = scene.CreateGameObject("Panel");
    scene.CreateGameObject("Row", &second);
    EXPECT_EQ(scene.Find("Panel"), &first);
    // The first Panel has no Row, so the search must go on to the next object of that name instead
    // of giving up.
    EXPECT_EQ(scene.Find("Panel/Row"), &second.transform().Find("Row")->gameObject());

    scene.Destroy(first);
    EXPECT_EQ(scene.Find("Panel"), &first);  // until the end of the frame
    runtime.Frame(0.02);
    EXPECT_EQ(scene.Find("Panel"), &second);

    second.SetName("Card");
    EXPECT_EQ(scene.Find("Panel"), nullptr);
    EXPECT_EQ(scene.Find("Card/Row"), &second.transform().Find("Row")->gameObject());
    GameObject& newcomer = scene.CreateGameObject("Card");
    newcomer.SetName("Panel");
    GameObject& later = scene.CreateGameObject("Panel");
    // Both objects are called Panel now, and the newcomer was created before the later one.
    EXPECT_EQ(scene.Find("Panel"), &newcomer);
    later.SetName("Card");
    second.SetName("Other");
    second.SetName("Card");
    // The later object took the name Card before second took it back, but second was created first
    // and so still wins.
    EXPECT_EQ(scene.Find("Card"), &second);  // creation order holds, not the order of renames
}

struct Pressable {
    virtual ~Pressable() = default;
    virtual int Presses() const = 0;
};
struct Widget : Component {};
// Pressable is not a Component, and its part of a Knob has a different address from the Widget
// part. A lookup by interface must convert the pointer, not merely reinterpret it, or the Presses
// call below would go astray.
struct Knob final : Pressable, Widget {
    int Presses() const override { return 3; }
};
struct Slab : Widget {};

TEST(Transform, GetComponentMatchesSubclassesAndInterfacesInTheOrderAdded) {
    Runtime runtime;
    for (int round = 0; round < 2; ++round) {  // the second asks again, with the answers known
        GameObject& object = runtime.scene().CreateGameObject("object");
        Slab& slab = object.AddComponent<Slab>();
        Knob& knob = object.AddComponent<Knob>();
        EXPECT_EQ(object.GetComponent<Widget>(), &slab);
        EXPECT_EQ(object.GetComponent<Knob>(), &knob);
        ASSERT_EQ(object.GetComponent<Pressable>(), static_cast<Pressable*>(&knob));
        EXPECT_EQ(object.GetComponent<Pressable>()->Presses(), 3);
        // A Slab is found as a Widget through its base class, and it comes first because it was
        // added first.
        EXPECT_EQ(object.GetComponents<Widget>(), (std::vector<Widget*>{&slab, &knob}));
        // In the second round the name finds the object of the first round, which is older; it has
        // no Marker either.
        EXPECT_EQ(runtime.scene().Find("object")->GetComponent<Marker>(), nullptr);
    }
}

TEST(Transform, ComponentLookupsSearchChildrenAndParents) {
    Runtime runtime;
    Scene& scene = runtime.scene();
    GameObject& root = scene.CreateGameObject("root");
    GameObject& child = scene.CreateGameObject("child", &root);
    GameObject& grandchild = scene.CreateGameObject("grandchild", &child);
    Marker& deep = grandchild.AddComponent<Marker>();
    Other& top = root.AddComponent<Other>();

    // GetComponent looks at the object itself only, not at what lies below it.
    EXPECT_EQ(root.GetComponent<Marker>(), nullptr);
    EXPECT_EQ(root.GetComponentInChildren<Marker>(), &deep);
    EXPECT_EQ(grandchild.GetComponentInParent<Other>(), &top);
    EXPECT_EQ(scene.FindObjectOfType<Marker>(), &deep);
    child.SetActive(false);
    // Inactive children are skipped unless the argument asks for them.
    EXPECT_EQ(root.GetComponentInChildren<Marker>(), nullptr);
    EXPECT_EQ(root.GetComponentInChildren<Marker>(true), &deep);
    // The two are the Other on the root itself and the Marker on the grandchild: the search
    // includes its starting object, and transforms are not counted as components.
    EXPECT_EQ(root.GetComponentsInChildren<Component>(true).size(), 2u);

    Ref<Marker> kept = deep;
    scene.Destroy(child);
    runtime.Frame(0.02);
    // The Ref turns false once the component is destroyed, while the plain reference deep must no
    // longer be used.
    EXPECT_FALSE(kept);
    EXPECT_EQ(root.GetComponentInChildren<Marker>(true), nullptr);
    // Destroying the child took the grandchild with it, so only the root remains.
    EXPECT_EQ(scene.ObjectCount(), 1);
}

}  // namespace
}  // namespace engine
