// Finding components by type through the type table: bases, interfaces beside Component, final
// classes, copies and components that come and go, each answered as dynamic_cast would.

#include "tests/support/EngineFixture.h"

namespace heft::test {
namespace {

struct Shape : Component {
    float size = 1;
};
struct Ball final : Shape {};
struct Tagged { // an interface that is no component, as PointerHandler is
    virtual ~Tagged() = default;
    int tag = 7;
};
struct Marker final : Behaviour, Tagged {}; // its Tagged part lies after its Behaviour part
struct Plain final : Component {};

class ComponentCastTest : public EngineFixture {};

TEST_F(ComponentCastTest, EveryLookupAnswersAsDynamicCastDoesAndTwiceTheSame) {
    GameObject* object = CreateGameObject("Object");
    auto* plain = object->AddComponent<Plain>();
    auto* ball = object->AddComponent<Ball>();
    auto* marker = object->AddComponent<Marker>();
    for (int round = 0; round < 2; ++round) { // worked out, then read from the table
        EXPECT_EQ(object->GetComponent<Shape>(), ball);
        EXPECT_EQ(object->GetComponent<Ball>(), ball);
        EXPECT_EQ(object->GetComponent<Plain>(), plain);
        EXPECT_EQ(object->GetComponent<Behaviour>(), marker);
        Tagged* tagged = object->GetComponent<Tagged>();
        EXPECT_EQ(tagged, dynamic_cast<Tagged*>(marker));
        EXPECT_NE(static_cast<void*>(tagged), static_cast<void*>(marker));
        ASSERT_NE(tagged, nullptr);
        EXPECT_EQ(tagged->tag, 7);
        EXPECT_EQ(ComponentCast<Ball>(plain), nullptr);
        EXPECT_EQ(ComponentCast<Tagged>(ball), nullptr);
        EXPECT_EQ(ComponentCast<Behaviour>(ball), nullptr);
        EXPECT_EQ(ComponentCast<Shape>(static_cast<const Component*>(ball)), ball);
    }
    std::vector<Shape*> shapes;
    object->GetComponentsInChildren(shapes);
    EXPECT_EQ(shapes, std::vector<Shape*>{ball});
}

TEST_F(ComponentCastTest, ACopysLookupsFindTheCopysOwnParts) {
    GameObject* original = CreateGameObject("Original");
    original->AddComponent<Marker>()->tag = 3;
    original->GetComponent<Tagged>(); // the offset is in the table before the copy is made
    GameObject* copy = Instantiate(*original);
    Tagged* tagged = copy->GetComponent<Tagged>();
    EXPECT_EQ(tagged, dynamic_cast<Tagged*>(copy->GetComponent<Marker>()));
    EXPECT_NE(tagged, original->GetComponent<Tagged>());
    EXPECT_EQ(tagged->tag, 3);
}

TEST_F(ComponentCastTest, AComponentDestroyedIsFoundNoMoreAndTheObjectsVersionMoves) {
    GameObject* object = CreateGameObject("Object");
    auto* ball = object->AddComponent<Ball>();
    const std::uint32_t version = object->ComponentsVersion();
    Destroy(ball);
    Step();
    EXPECT_EQ(object->GetComponent<Shape>(), nullptr);
    EXPECT_NE(object->ComponentsVersion(), version);
    object->AddComponent<Plain>();
    EXPECT_EQ(object->GetComponent<Shape>(), nullptr);
}

} // namespace
} // namespace heft::test
