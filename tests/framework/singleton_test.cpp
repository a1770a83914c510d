/*
 * Exercises two ways of sharing one component per world. A scene singleton is looked up, or made
 * if there is none, when Instance is read, while a persistent one stays null until some object's
 * own creation step registers it. The small classes here count their creation steps in static
 * fields, and the fixture zeroes those counts and gives each test a fresh World. The tests then
 * read Instance around duplicates, destruction and scene loads, and compare pointers, object
 * counts and logged errors.
 */
#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/World.h"
#include "framework/CounterHelper.h"
#include "framework/PersistentSingleton.h"
#include "framework/SceneSingleton.h"

using engine::GameObject;
using engine::LogCapture;
using engine::LogLevel;
using engine::World;

namespace {

// Named as the game's manager so the log line can be checked as the game writes it.
class TutorialManager : public SceneSingleton<TutorialManager> {};

// Its creation step reads Instance again after the base step.
class EagerManager : public SceneSingleton<EagerManager> {
  public:
    static inline int created = 0;
    EagerManager* seenInCreation = nullptr;
    // If the nested read failed to find this object it would make another one, which would show as
    // a created count above 1.
    void OnCreated() override {
        SceneSingleton::OnCreated();
        ++created;
        seenInCreation = Instance();
    }
};

class Registry : public PersistentSingleton<Registry> {
  public:
    static inline int setups = 0;
    void OnCreated() override {
        PersistentSingleton::OnCreated();
        // The base step destroys a duplicate's object on the spot, so a duplicate leaves here and
        // setups counts just the instance that was kept.
        if (!IsAlive()) return;
        ++setups;
    }
};

class SingletonTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Log::SetEchoToStderr(false);
        // Static counts outlive a test, so without this reset the exact counts would depend on
        // which tests ran before.
        EagerManager::created = 0;
        Registry::setups = 0;
    }
    // Several managers under one hidden parent, created together when it is shown.
    std::vector<TutorialManager*> MakeTutorialManagers(int count) {
        GameObject* parent = world.CreateGameObject("Managers");
        // Hiding the parent holds back the creation steps until all the managers exist. Under a
        // visible parent the first would search while alone and find no duplicate to report.
        parent->SetActive(false);
        std::vector<TutorialManager*> made;
        for (int i = 0; i < count; ++i)
            made.push_back(
                world.CreateGameObject("Tutorial" + std::to_string(i), &parent->transform())
                    ->AddComponent<TutorialManager>());
        parent->SetActive(true);
        return made;
    }
    World world;
};

TEST_F(SingletonTest, CounterHelperIsMadeOnFirstAccessAndWorks) {
    ASSERT_TRUE(world.FindObjectsOfType<CounterHelper>().empty());
    CounterHelper* first = CounterHelper::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(world.FindObjectsOfType<CounterHelper>().size(), 1u);
    EXPECT_EQ(CounterHelper::Instance(), first);

    int runs = 0;
    first->QueueAction(
        0.f, [&] { ++runs; }, 1);
    world.Step(0.02f);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(CounterHelper::Instance(), first);
}

TEST_F(SingletonTest, DuplicatesLogOncePerSearchAndTheFirstIsUsed) {
    // The capture has to start before the managers are made, because the error is logged while
    // they are being created.
    LogCapture log;
    auto managers = MakeTutorialManagers(3);
    // The test has not read Instance yet, so this line came from the creation steps: three
    // managers, but one search.
    EXPECT_EQ(log.Count(LogLevel::Error, "There is more than one TutorialManager in the scene."),
              1u);
    EXPECT_EQ(TutorialManager::Instance(), managers[0]);
    EXPECT_EQ(TutorialManager::Instance(), managers[0]);
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);

    // Losing the cached one searches again: a second search, a second line.
    world.DestroyImmediate(&managers[0]->gameObject());
    // Two of the three managers are left, so the new search still finds a duplicate and the count
    // goes from 1 to 2.
    EXPECT_EQ(TutorialManager::Instance(), managers[1]);
    EXPECT_EQ(log.Count(LogLevel::Error, "There is more than one TutorialManager in the scene."),
              2u);
    ASSERT_EQ(log.Lines().back().text, "There is more than one TutorialManager in the scene.");
}

TEST_F(SingletonTest, CreationStepReadingInstanceFindsItselfAndMakesOneObject) {
    EagerManager* made = EagerManager::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(EagerManager::created, 1);
    EXPECT_EQ(made->seenInCreation, made);
    EXPECT_EQ(world.FindObjectsOfType<EagerManager>().size(), 1u);
}

TEST_F(SingletonTest, DestroyedInstanceIsReplacedByAFreshOne) {
    TutorialManager* first = TutorialManager::Instance();
    world.DestroyImmediate(&first->gameObject());
    TutorialManager* second = TutorialManager::Instance();
    ASSERT_NE(second, nullptr);
    // Checked by liveness and object count, since a different address would not be certain: a new
    // object may reuse freed memory.
    EXPECT_TRUE(second->IsAlive());
    EXPECT_EQ(world.FindObjectsOfType<TutorialManager>().size(), 1u);
}

TEST_F(SingletonTest, SceneSingletonsOutliveSceneLoads) {
    // The scene's builder is empty, so a manager found after the load can't have come from the
    // scene.
    world.RegisterScene("Game", [](World&) {});
    TutorialManager* manager = TutorialManager::Instance();
    ASSERT_TRUE(world.LoadScene("Game"));
    EXPECT_TRUE(manager->IsAlive());
    EXPECT_EQ(TutorialManager::Instance(), manager);
}

TEST_F(SingletonTest, PersistentInstanceIsEmptyUntilTheFirstIsCreated) {
    EXPECT_EQ(Registry::Instance(), nullptr);
    EXPECT_TRUE(world.FindObjectsOfType<Registry>().empty());  // reading never creates
    Registry* first = world.CreateGameObject("Registry")->AddComponent<Registry>();
    EXPECT_EQ(Registry::Instance(), first);
}

TEST_F(SingletonTest, PersistentDuplicateLosesItsObjectAtOnceAndDoesNoMore) {
    LogCapture log;
    Registry* first = world.CreateGameObject("Registry")->AddComponent<Registry>();
    GameObject* copy = world.CreateGameObject("Registry copy");
    // Taken before the component is added, because the raw pointer can't be tested once its object
    // is destroyed.
    engine::Ref<GameObject> copyRef(copy);
    EXPECT_EQ(copy->AddComponent<Registry>(), nullptr);
    EXPECT_FALSE(copyRef);  // gone now, not at the end of the frame
    EXPECT_EQ(Registry::Instance(), first);
    EXPECT_EQ(Registry::setups, 1);
    // Unlike a scene singleton, a persistent duplicate is removed without a log line.
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(SingletonTest, PersistentInstanceOutlivesSceneLoads) {
    world.RegisterScene("Game", [](World&) {});
    Registry* first = world.CreateGameObject("Registry")->AddComponent<Registry>();
    ASSERT_TRUE(world.LoadScene("Game"));
    EXPECT_EQ(Registry::Instance(), first);
}

}  // namespace
