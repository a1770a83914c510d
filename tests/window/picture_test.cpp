/*
 * Checks how a world of game objects is turned into the solids, labels and tappable areas that a
 * window draws. The picture tests build objects in the fixture's own world and call Gathered(),
 * which runs window::Gather into one shared Picture and returns a reference to it. Sizes and
 * positions are then read back from each solid's model matrix. The table test needs no world and
 * checks only which shape and width a name gets. The last test makes a store write fail and looks
 * for the notice in the picture.
 */
#include "window/Picture.h"

#include <gtest/gtest.h>

#include "data/Storage.h"
#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "engine/Sqlite.h"
#include "engine/UI.h"
#include "engine/World.h"
#include "window/Looks.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector3;

// World-space centre and size of a unit solid after its model transform.
Vector3 CenterOf(const window::Solid& s) {
    // The fourth column of the matrix holds the translation.
    return Vector3(s.model[3]);
}
// The lengths of the first three columns are the scale along each axis, and they stay the same
// when the solid is rotated. For a unit solid the scale is the size.
Vector3 SizeOf(const window::Solid& s) {
    return Vector3(glm::length(Vector3(s.model[0])), glm::length(Vector3(s.model[1])),
                   glm::length(Vector3(s.model[2])));
}

class PictureTest : public ::testing::Test {
  protected:
    // Without a parent the object is placed at the top of the world. The name matters as well as
    // the colour, since looks are chosen by name.
    GameObject* Look(const std::string& name, Color color, GameObject* parent = nullptr) {
        GameObject* go = world.CreateGameObject(name, parent ? &parent->transform() : nullptr);
        go->AddComponent<engine::Renderer>(engine::Material(name, color));
        return go;
    }
    // A change in the world shows only after another call. The reference is to the fixture's own
    // picture, so one kept from an earlier call sees the newer content.
    const window::Picture& Gathered() {
        window::Gather(world, picture);
        return picture;
    }

    engine::World world;
    window::Picture picture;
};

// Covers three ways to be hidden: the object is inactive, its parent is inactive, or its renderer
// is disabled. Once the parent is active again only its own coin appears, which makes one solid.
TEST_F(PictureTest, HiddenObjectsAndDisabledRenderersDrawNothing) {
    GameObject* hidden = Look("Coin", Color::Yellow());
    hidden->SetActive(false);
    GameObject* parent = world.CreateGameObject("Parent");
    Look("Coin", Color::Yellow(), parent);
    parent->SetActive(false);
    Look("Coin", Color::Yellow())->GetComponent<engine::Renderer>()->enabled(false);
    EXPECT_TRUE(Gathered().opaque.empty());
    parent->SetActive(true);
    EXPECT_EQ(Gathered().opaque.size(), 1u);
}

// The model has no size of its own here and takes the 2 by 1.5 of its parent's box. A centre at
// 0.75 less half the height puts the bottom at 0, although the model itself sits at -0.1.
TEST_F(PictureTest, StationModelTakesItsStationsColliderAndStandsOnTheFloor) {
    GameObject* station = world.CreateGameObject("Oven");
    station->transform().position(Vector3(3.f, 0.f, 4.f));
    auto* box = station->AddComponent<engine::BoxCollider>();
    box->size = Vector3(2.f, 1.5f, 1.5f);
    Look("Model", Color::Red(), station)->transform().localPosition(Vector3(0.f, -0.1f, 0.f));
    const auto& p = Gathered();
    ASSERT_EQ(p.opaque.size(), 1u);
    EXPECT_EQ(p.opaque[0].shape, window::SolidShape::Box);
    const Vector3 size = SizeOf(p.opaque[0]), center = CenterOf(p.opaque[0]);
    EXPECT_NEAR(size.x, 2.f, 1e-4f);
    EXPECT_NEAR(size.y, 1.5f, 1e-4f);
    EXPECT_NEAR(center.y, 0.75f, 1e-4f);  // bottom on the station's floor
    EXPECT_NEAR(center.x, 3.f, 1e-4f);
}

// A radius of 0.4 makes each part 0.8 wide. With a height of 2 around a centre at 1, the parts
// together must reach from 0 to 2.
TEST_F(PictureTest, CharactersAreCapsulesOfTheirCollider) {
    GameObject* player = world.CreateGameObject("Player");
    player->transform().position(Vector3(1.f, 0.f, 0.f));
    auto* capsule = player->AddComponent<engine::CapsuleCollider>();
    capsule->radius = 0.4f;
    capsule->height = 2.f;
    capsule->center = Vector3(0.f, 1.f, 0.f);
    Look("Body", Color::White(), player);
    const auto& p = Gathered();
    ASSERT_EQ(p.opaque.size(), 3u);  // a cylinder between two spheres
    // Both start beyond the values expected, so the first solid already replaces them.
    float top = -1.f, bottom = 10.f;
    for (const auto& s : p.opaque) {
        top = std::max(top, CenterOf(s).y + SizeOf(s).y * 0.5f);
        bottom = std::min(bottom, CenterOf(s).y - SizeOf(s).y * 0.5f);
        EXPECT_NEAR(SizeOf(s).x, 0.8f, 1e-4f);
    }
    EXPECT_NEAR(bottom, 0.f, 1e-4f);
    EXPECT_NEAR(top, 2.f, 1e-4f);
}

// The width is compared with the x size of the look only.
struct LookCase {
    const char* name;
    window::SolidShape shape;
    float width;
};
void PrintTo(const LookCase& c, std::ostream* os) {
    *os << c.name;
}

class LookTable : public ::testing::TestWithParam<LookCase> {};

// Names that share a start must not take each other's look.
TEST_P(LookTable, NameGivesShape) {
    // "Coin" matches as a whole name: "Coin_Clone" gets the same half-unit box as "Unknown", and
    // "CoinLook" has a box of its own. The two pizza items are equally wide, so only the shape
    // tells them apart.
    const window::Look& look = window::LookFor(GetParam().name);
    EXPECT_EQ(look.shape, GetParam().shape);
    EXPECT_NEAR(look.size.x, GetParam().width, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Names, LookTable,
    ::testing::Values(LookCase{"Coin", window::SolidShape::Cylinder, 0.3f},
                      LookCase{"Coin_Clone", window::SolidShape::Box, 0.5f},
                      LookCase{"CoinLook", window::SolidShape::Box, 2.4f},
                      LookCase{"ItemPizzaBox(Clone)", window::SolidShape::Box, 0.55f},
                      LookCase{"ItemPizza(Clone)", window::SolidShape::Cylinder, 0.55f},
                      LookCase{"Seat3", window::SolidShape::Cylinder, 0.6f},
                      LookCase{"MaxMoney", window::SolidShape::Sphere, 0.4f},
                      LookCase{"Unknown", window::SolidShape::Box, 0.5f}),
    [](const auto& info) {
        // Test names can't contain parentheses, so only letters and digits are kept:
        // "ItemPizza(Clone)" becomes "ItemPizzaClone". The cast is needed because isalnum is
        // undefined for negative char values.
        std::string n;
        for (char c : std::string(info.param.name))
            if (std::isalnum(static_cast<unsigned char>(c))) n += c;
        return n;
    });

// An empty fill draws nothing. Half a fill on a pad 2.5 wide gives 2.5 * 0.96 * 0.5 = 1.2. With
// the left edge held at -1.2, the centre of that strip lies at -0.6, left of the middle.
TEST_F(PictureTest, PadFillGrowsWithTheImageFill) {
    GameObject* pad = world.CreateGameObject("Pad");
    pad->AddComponent<engine::BoxCollider>()->size = Vector3(2.5f, 2.f, 2.5f);
    GameObject* fill = world.CreateGameObject("CoinFill", &pad->transform());
    auto* image = fill->AddComponent<engine::Image>();
    image->fillAmount(0.f);
    EXPECT_TRUE(Gathered().opaque.empty());
    image->fillAmount(0.5f);
    const auto& p = Gathered();
    ASSERT_EQ(p.opaque.size(), 1u);
    EXPECT_NEAR(SizeOf(p.opaque[0]).x, 2.5f * 0.96f * 0.5f, 1e-4f);
    EXPECT_LT(CenterOf(p.opaque[0]).x, 0.f);  // fills from the left edge
}

// What decides is whether a text hangs below the canvas. The button has no text and so adds a
// tappable area but no label. The checks by index expect the canvas label before the price.
TEST_F(PictureTest, CanvasElementsAreOnScreenAndWorldLabelsAreNot) {
    GameObject* canvas = world.CreateGameObject("Canvas");
    GameObject* label = world.CreateGameObject("Coins", &canvas->transform());
    label->transform().position(Vector3(100.f, 50.f, 0.f));
    label->AddComponent<engine::Text>()->text("250");
    GameObject* button = world.CreateGameObject("Play", &canvas->transform());
    button->AddComponent<engine::Image>();
    button->AddComponent<engine::Button>();
    GameObject* price = world.CreateGameObject("Price");
    price->AddComponent<engine::Text>()->text("$50");
    const auto& p = Gathered();
    ASSERT_EQ(p.labels.size(), 2u);
    EXPECT_TRUE(p.labels[0].onScreen);
    EXPECT_EQ(p.labels[0].at.x, 100.f);
    EXPECT_FALSE(p.labels[1].onScreen);
    ASSERT_EQ(p.tappables.size(), 1u);
    EXPECT_EQ(p.tappables[0].target, button->GetComponent<engine::Button>());
}

TEST_F(PictureTest, TransparentGroupsHideTheirChildren) {
    GameObject* canvas = world.CreateGameObject("Canvas");
    GameObject* panel = world.CreateGameObject("Panel", &canvas->transform());
    auto* group = panel->AddComponent<engine::CanvasGroup>();
    GameObject* text = world.CreateGameObject("Title", &panel->transform());
    text->AddComponent<engine::Text>()->text("Shop");
    group->alpha(0.f);
    EXPECT_TRUE(Gathered().labels.empty());
    group->alpha(0.5f);
    ASSERT_EQ(Gathered().labels.size(), 1u);
    // The same picture that the call above has just filled.
    EXPECT_NEAR(picture.labels[0].color.a, 0.5f, 1e-4f);
}

// Alpha decides the list: 0.5 goes to the translucent solids, and 0 goes to neither list.
TEST_F(PictureTest, TranslucentLooksAreDrawnApart) {
    Look("FakeModel", Color(0.5f, 0.5f, 0.5f, 0.5f));
    Look("Fade", Color(1.f, 1.f, 1.f, 0.f));
    const auto& p = Gathered();
    EXPECT_TRUE(p.opaque.empty());
    EXPECT_EQ(p.translucent.size(), 1u);  // the invisible one is skipped
}

}  // namespace

namespace {

// The player is told while payments are paused because nothing can be stored.
TEST_F(PictureTest, TheCannotSaveNoticeShowsWhileWritesFailAndGoesWhenOneSucceeds) {
    engine::SqliteKv store;
    store.OpenInMemory();
    EXPECT_TRUE(Gathered().notice.empty());
    // Makes the next write fail, and only that one, so the second Put goes through and clears the
    // notice.
    engine::SqliteKv::FailWritesForTest(1);
    EXPECT_FALSE(store.Put("player_coins", "float", "10"));
    EXPECT_EQ(Gathered().notice, Storage::kCannotSaveNotice);
    EXPECT_TRUE(store.Put("player_coins", "float", "10"));
    EXPECT_TRUE(Gathered().notice.empty());
    // The failure setting is static and shared by every store in the process, so it is put back
    // for the tests that follow.
    engine::SqliteKv::ResetForTest();
}

}  // namespace
