/*
 * Runs short scripts through Runner against a small test game in an engine World, then checks
 * frames, clock, input, messages and exit codes. The runner builds the game itself once the
 * leading settings are in; tests that need the game's objects before their script call BuildGame
 * first. It outlives its run, so a test can take a snapshot, step more frames or run a second
 * script on the same game. Tests of missing or throwing hooks change a copy of the game's hooks
 * before they hand it to a runner.
 */
#include "headless/Runner.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

#include "TestGame.h"
#include "headless/FreshDir.h"
#include "headless/Snapshot.h"
#include "platform/PanelStack.h"

// At global scope, as game panels are: its type name is one word.
class ScriptPanel : public platform::PanelBase<ScriptPanel> {};

namespace headless_test {
namespace {

using headless::kExitBadInput;
using headless::kExitFailed;
using headless::kExitOk;
using headless::Runner;
using headless::RunOptions;
using headless::RunResult;
using testing::HasSubstr;

// The runner is declared last and so is destroyed first, while the world and the game it works on
// still exist.
class RunnerTest : public HeadlessTest {
  protected:
    // Replaces the runner on each call. A test that wants to go on with the same one calls
    // runner->Run instead.
    RunResult Run(const std::string& script, RunOptions options = {}) {
        runner = std::make_unique<Runner>(world, game.Hooks(), options);
        return runner->Run(Parse(script));
    }
    engine::Vector3 PlayerAt() const { return game.player->transform().position(); }
    Json Snap() const { return runner->Snapshot(); }

    engine::World world;
    TestGame game;
    std::unique_ptr<Runner> runner;
};

TEST_F(RunnerTest, WaitStepsRoundedFramesOfTheFixedStep) {
    RunResult r = Run("wait 1\nwait 0.064\nwait 0.05\nwait 0\n");
    EXPECT_EQ(r.exitCode, kExitOk);
    EXPECT_TRUE(r.messages.empty());
    // A frame is 0.02 s, so 0.064 s is 3.2 frames and becomes 3, and 0.05 s is 2.5 and becomes 3.
    // That makes 50 + 3 + 3 + 0 = 56.
    EXPECT_EQ(world.GetClock().frameCount, 56);  // 50 + round(3.2) + round(2.5) + 0
    EXPECT_EQ(Snap()["frame"], 56);
    EXPECT_EQ(Snap()["time"], 1.12);
}

TEST_F(RunnerTest, TimeIsFramesTimesTheStepWithoutTheFloatStepsDrift) {
    ASSERT_TRUE(Run("wait 42.88\n").ok());
    EXPECT_EQ(Snap()["frame"], 2144);
    // An exact comparison: 2144 * 0.02 is 42.88, while a float clock that adds 0.02 that many
    // times would drift away from it.
    EXPECT_EQ(Snap()["time"], 42.88);
}

TEST_F(RunnerTest, StickDrivesEveryJoystickUntilReleased) {
    RunResult r = Run("stick 1 0\nwait 1\nstick 0 -1\nwait 0.4\nstick off\nwait 1\n");
    // The streamed message is evaluated just when the assertion fails, so front() is not called on
    // the empty list of a good run.
    ASSERT_TRUE(r.ok()) << r.messages.front();
    // 5 per second: 5 along x, then 2 back along z; nothing once released.
    EXPECT_NEAR(PlayerAt().x, 5.f, 1e-3f);
    EXPECT_NEAR(PlayerAt().z, -2.f, 1e-3f);
    // Standing still is not enough: the joystick must be handed back, so that it no longer takes
    // its direction from the script.
    EXPECT_FALSE(game.stick->isScripted());
    EXPECT_EQ(game.stick->Direction(), engine::Vector2(0.f));
}

TEST_F(RunnerTest, StickReachesAJoystickMadeLater) {
    RunOptions o;
    // Without this the app would quit at the end of the script, and the frame stepped below would
    // not run.
    o.quitAtEnd = false;
    runner = std::make_unique<Runner>(world, game.Hooks(), o);
    RunResult r = runner->Run(Parse("stick 0 1\nwait 0.02\n"));
    ASSERT_TRUE(r.ok());
    auto* late = world.CreateGameObject("Late")->AddComponent<platform::Joystick>();
    // The stick is still held from the script, and one frame is enough for it to reach a joystick
    // that did not exist when the line ran.
    runner->StepFrames(1);
    EXPECT_TRUE(late->isScripted());
    EXPECT_EQ(late->Direction(), engine::Vector2(0.f, 1.f));
}

TEST_F(RunnerTest, StickReachesTheShownJoysticksOfANewScene) {
    RunOptions o;
    o.quitAtEnd = false;
    runner = std::make_unique<Runner>(world, game.Hooks(), o);
    ASSERT_TRUE(runner->Run(Parse("stick 0 1\nwait 0.02\n")).ok());
    platform::Joystick* shown = nullptr;
    platform::Joystick* hidden = nullptr;
    world.RegisterScene("Next", [&](engine::World& w) {
        shown = w.CreateGameObject("Shown")->AddComponent<platform::Joystick>();
        engine::GameObject* h = w.CreateGameObject("Hidden");
        // Made inactive before the joystick is added, so the joystick is hidden from the start.
        h->SetActive(false);
        hidden = h->AddComponent<platform::Joystick>();
    });
    ASSERT_TRUE(world.LoadScene("Next"));  // the joysticks held so far are gone
    runner->StepFrames(1);
    EXPECT_TRUE(shown->isScripted());
    // A hidden joystick is left alone, but the held direction is not lost: the first frame after
    // it is shown applies it.
    EXPECT_FALSE(hidden->isScripted());
    hidden->gameObject().SetActive(true);
    runner->StepFrames(1);
    EXPECT_TRUE(hidden->isScripted());
    EXPECT_EQ(hidden->Direction(), engine::Vector2(0.f, 1.f));
}

TEST_F(RunnerTest, TapAndHoldPressAndReleaseThePointer) {
    RunResult r = Run("tap\nhold 0.1 5 6\n");
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(game.probe->downs, 2);
    EXPECT_EQ(game.probe->ups, 2);
    // A tap holds the pointer for one frame, and 0.1 s is five frames.
    EXPECT_EQ(game.probe->heldFrames, 1 + 5);
    // Each press takes one more frame for its release: 1 + 1 for the tap and 5 + 1 for the hold.
    EXPECT_EQ(world.GetClock().frameCount, 2 + 6);
    EXPECT_EQ(engine::Input::mousePosition(), engine::Vector2(5, 6));
}

TEST_F(RunnerTest, ClickPressesTheNamedButton) {
    RunResult r = Run("click Play\nwait 0.02\nclick Play\n");
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(game.clicks, 2);
}

// A button that is shown but disabled leaves a warning in the log and the run stays good, unlike a
// button that cannot be found.
TEST_F(RunnerTest, ClickingADisabledButtonWarnsAndGoesOn) {
    RunResult r = Run("click Locked\nclick Play\n");
    EXPECT_TRUE(r.ok());
    EXPECT_EQ(game.clicks, 1);
    EXPECT_EQ(Snap()["log"].back()["level"], "warning");
    EXPECT_THAT(Snap()["log"].back()["text"].get<std::string>(), HasSubstr("not interactable"));
}

TEST_F(RunnerTest, ClickingAMissingButtonStopsTheRunAsBadInput) {
    RunResult r = Run("wait 0.1\nclick Nope\nclick Play\nwait 1\n");
    EXPECT_EQ(r.exitCode, kExitBadInput);
    ASSERT_EQ(r.messages.size(), 1u);
    EXPECT_EQ(r.messages[0], "line 2: no shown button named \"Nope\"");
    EXPECT_EQ(game.clicks, 0);
    // The name is looked up when its line is reached, so the five frames of the wait have run by
    // then.
    EXPECT_EQ(world.GetClock().frameCount, 5);
}

TEST_F(RunnerTest, ShowOpensAPanelByItsTypeNameAndRefusesAnUnknownOne) {
    // This first run builds the game. The panel is registered after it, and the later scripts go
    // to the same runner.
    RunResult r = Run("wait 0.02\n");
    ASSERT_TRUE(r.ok());
    platform::PanelRegistry::Register<ScriptPanel>([](engine::World& w) {
        auto* root = w.CreateGameObject("ScriptPanel");
        root->AddComponent<ScriptPanel>();
        w.CreateGameObject("Inside", &root->transform())->AddComponent<engine::Button>();
        return root;
    });
    // The script uses the name derived from the type, the same one that the snapshot must list
    // under panels.
    const std::string name = platform::PanelTypeName(typeid(ScriptPanel));
    r = runner->Run(Parse("show " + name + "\nclick Inside\n"));
    EXPECT_TRUE(r.ok());
    ASSERT_NE(ScriptPanel::Instance(), nullptr);
    EXPECT_EQ(Snap()["panels"], Json::array({name}));

    r = runner->Run(Parse("show NoSuchPanel\nwait 1\n"));
    EXPECT_EQ(r.exitCode, kExitBadInput);
    ASSERT_EQ(r.messages.size(), 1u);
    EXPECT_EQ(r.messages[0], "line 1: no panel named \"NoSuchPanel\"");
}

TEST_F(RunnerTest, ClickIgnoresHiddenButtons) {
    runner = std::make_unique<Runner>(world, game.Hooks());
    // The button must exist before it can be hidden, so the game is built ahead of the script.
    runner->BuildGame();
    world.Find("Play")->SetActive(false);
    RunResult r = runner->Run(Parse("click Play\n"));
    EXPECT_EQ(r.exitCode, kExitBadInput);
    EXPECT_EQ(game.clicks, 0);
}

TEST_F(RunnerTest, PauseResumeAndQuitReachTheComponents) {
    // The expect after quit is still judged, and finds the 5 + 5 frames from before and after the
    // pause.
    RunResult r = Run("wait 0.1\npause\nwait 3600\nresume\nwait 0.1\nquit\nexpect /frame == 10\n");
    ASSERT_TRUE(r.ok()) << r.messages.front();
    EXPECT_EQ(game.probe->journal, (std::vector<std::string>{"pause", "resume", "quit"}));
    // No frames in the background, but the wall clock moved on by the hour.
    EXPECT_EQ(world.GetClock().frameCount, 10);
    // The last 0.2 s are the ten frames that did run.
    EXPECT_NEAR(world.GetClock().wallClock, 1'800'000'000.0 + 3600.0 + 0.2, 1e-3);
    EXPECT_TRUE(runner->quit());
}

TEST_F(RunnerTest, NoFramesRunAfterQuitEvenForSeconds) {
    RunOptions o;
    o.seconds = 5;
    RunResult r = Run("wait 0.1\nquit\n", o);
    EXPECT_TRUE(r.ok());
    // The five seconds would be 250 frames, but quit wins and the count stays at the 5 of the
    // wait.
    EXPECT_EQ(world.GetClock().frameCount, 5);
}

TEST_F(RunnerTest, SecondsRunOnAfterTheScriptToTheTotal) {
    RunOptions o;
    o.seconds = 2;
    EXPECT_TRUE(Run("wait 0.5\n", o).ok());
    // The seconds are a total and not an addition: 25 frames from the wait and 75 more make the
    // 100 of 2 s.
    EXPECT_EQ(world.GetClock().frameCount, 100);
}

// One way for a run to end. Without a value for seconds the run ends with its script; frames is
// the count expected at the end.
struct EndCase {
    const char* name;
    const char* script;
    std::optional<double> seconds;
    int frames;
};

void PrintTo(const EndCase& c, std::ostream* os) {
    *os << c.name;
}

// RunnerTest is already a GoogleTest fixture, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in the fixture base a second time.
class RunEndTest : public RunnerTest, public testing::WithParamInterface<EndCase> {};

// However the run ends, the components see the app quit, once, and the last
// snapshot is taken after it.
TEST_P(RunEndTest, TheAppQuitsOnce) {
    RunOptions o;
    o.seconds = GetParam().seconds;
    RunResult r = Run(GetParam().script, o);
    ASSERT_TRUE(r.ok()) << r.messages.front();
    // Comparing the whole journal catches a second quit as well as a missing one.
    EXPECT_EQ(game.probe->journal, std::vector<std::string>{"quit"});
    EXPECT_TRUE(runner->quit());
    EXPECT_EQ(world.GetClock().frameCount, GetParam().frames);
}

// At 0.02 s a frame, 1.0 s is 50 frames and 0.5 s is 25. In the last row quit comes first, so the
// 1.0 s is not filled up.
INSTANTIATE_TEST_SUITE_P(Table, RunEndTest,
                         testing::Values(EndCase{"ScriptEnd", "wait 0.1\n", std::nullopt, 5},
                                         EndCase{"SecondsReached", "wait 0.1\n", 1.0, 50},
                                         EndCase{"NoScript", "", 0.5, 25},
                                         EndCase{"Quit", "wait 0.1\nquit\n", 1.0, 5}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RunnerTest, EndedPausedTheAppPausesThenQuits) {
    ASSERT_TRUE(Run("wait 0.1\npause\n").ok());
    // There is no resume in between: the app goes from the background straight to its end.
    EXPECT_EQ(game.probe->journal, (std::vector<std::string>{"pause", "quit"}));
}

TEST_F(RunnerTest, AStopSignalQuitsBeforeTheNextFrameAndSkipsTheRest) {
    volatile std::sig_atomic_t stop = 0;
    RunOptions o;
    o.stopSignal = &stop;
    o.seconds = 10;
    runner = std::make_unique<Runner>(world, game.Hooks(), o);
    // The signal comes in the middle of the second wait.
    world.SetFrameHook(engine::FramePhase::Tweens, [&](float) {
        // The first wait ends at frame 5, so frame 7 lies inside the second. That frame is
        // finished and no eighth one starts.
        if (world.GetClock().frameCount == 7) stop = SIGTERM;
    });
    // The expect would fail if it were reached, so the good exit code below also shows that the
    // rest was skipped.
    RunResult r = runner->Run(Parse("wait 0.1\nwait 1\nclick Play\nexpect /frame == 0\n"));
    EXPECT_EQ(r.exitCode, kExitOk);
    EXPECT_EQ(r.stoppedBy, SIGTERM);
    EXPECT_EQ(world.GetClock().frameCount, 7);
    EXPECT_EQ(game.clicks, 0);
    EXPECT_EQ(game.probe->journal, std::vector<std::string>{"quit"});
}

TEST_F(RunnerTest, AStopSignalInTheBackgroundSkipsTheRestToo) {
    volatile std::sig_atomic_t stop = 0;
    RunOptions o;
    o.stopSignal = &stop;
    headless::GameHooks hooks = game.Hooks();
    // No frames run while the app is paused, so the signal is raised from the ad hook. The runner
    // must therefore notice it between commands too, not just between frames.
    hooks.setAdOutcome = [&](engine::World&, const std::string&) { stop = SIGINT; };
    runner = std::make_unique<Runner>(world, std::move(hooks), o);
    RunResult r = runner->Run(Parse("wait 0.1\npause\nad reward\nwait 5\nresume\nwait 1\n"));
    EXPECT_EQ(r.stoppedBy, SIGINT);
    EXPECT_EQ(world.GetClock().frameCount, 5);
    // The missing resume shows that the script stopped while still in the background.
    EXPECT_EQ(game.probe->journal, (std::vector<std::string>{"pause", "quit"}));
}

TEST_F(RunnerTest, AGameThatQuitsItselfEndsTheRun) {
    RunOptions o;
    o.quitAtEnd = false;
    runner = std::make_unique<Runner>(world, game.Hooks(), o);
    runner->BuildGame();
    RunResult r = runner->Run(Parse("wait 0.1\n"));
    ASSERT_TRUE(r.ok());
    // The quit comes from the game's side, between two calls. The runner must see it before the
    // first of the ten frames, so the count stays at 5.
    world.Quit();
    runner->StepFrames(10);
    EXPECT_TRUE(runner->quit());
    EXPECT_EQ(world.GetClock().frameCount, 5);
}

TEST_F(RunnerTest, SettingsAreWrittenBeforeTheGameIsBuilt) {
    RunResult r = Run("set player_coins 975\nset tutorial false\nset speed_player 4\nwait 0.02\n");
    ASSERT_TRUE(r.ok()) << r.messages.front();
    // The game noted this balance while it was being built, so a setting written later would be
    // missed here.
    EXPECT_EQ(game.coinsSeenAtBuild, 975);
    EXPECT_FLOAT_EQ(Storage::PlayerCoins(), 975.f);
    EXPECT_FALSE(Storage::Tutorial());
    EXPECT_EQ(Storage::PlayerSpeed(), 4);
    EXPECT_EQ(Snap()["settings"]["player_coins"], 975.0);
    EXPECT_EQ(Snap()["settings"]["tutorial"], false);
}

TEST_F(RunnerTest, ASettingReadBeforeItIsSetIsReadAnewAfter) {
    // This read comes first on purpose: a value remembered from it must not hide the one that the
    // script writes. The key is_fight is the one behind IsMinigame.
    ASSERT_FALSE(Storage::IsMinigame());
    RunResult r = Run("set is_fight true\nexpect /settings/is_fight == true\nwait 0.02\n");
    ASSERT_TRUE(r.ok()) << r.messages.front();
    EXPECT_TRUE(Storage::IsMinigame());
}

TEST_F(RunnerTest, ABadSettingStopsTheRunBeforeAnyFrame) {
    engine::World other;
    TestGame fresh;
    Runner second(other, fresh.Hooks());
    // An unknown key, and a known key with a value it refuses: speed_player takes no fraction.
    for (const char* script : {"set no_such_key 1\nwait 1\n", "set speed_player 1.5\nwait 1\n"}) {
        RunResult bad = second.Run(Parse(script));
        EXPECT_EQ(bad.exitCode, kExitBadInput) << script;
    }
    EXPECT_EQ(other.GetClock().frameCount, 0);
    EXPECT_EQ(fresh.probe, nullptr);  // never built
}

TEST_F(RunnerTest, ExpectFailuresAreReportedAndTheRunGoesOn) {
    RunResult r =
        Run("wait 0.1\nexpect /frame == 4\nexpect /frame == 5\nexpect /frame < 2\n"
            "click Play\n");
    // At frame 5 the checks for 4 and for less than 2 fail and the one for 5 holds. That gives two
    // messages in script order, and the click after them still happens.
    EXPECT_EQ(r.exitCode, kExitFailed);
    ASSERT_EQ(r.messages.size(), 2u);
    EXPECT_EQ(r.messages[0],
              "line 2: \"expect /frame == 4\" failed: path /frame, expected == 4, actual 5");
    EXPECT_THAT(r.messages[1], HasSubstr("line 4: "));
    EXPECT_EQ(game.clicks, 1);
}

// The player covers 0.2 s * 5 = 1 unit. The store is present in the snapshot with the value null,
// which is not the same as a path with nothing there.
TEST_F(RunnerTest, ExpectSeesGameSections) {
    RunResult r =
        Run("stick 1 0\nwait 0.2\nstick off\nexpect /player/position/x ~ 1\n"
            "expect /player/position/z == 0\nexpect /store == null\n");
    EXPECT_TRUE(r.ok()) << (r.messages.empty() ? "" : r.messages.front());
}

TEST_F(RunnerTest, WalkToANamedObjectArrivesAndReleasesTheStick) {
    RunResult r = Run("walk-to name:Flag\nexpect /frame < 60\n");
    ASSERT_TRUE(r.ok()) << r.messages.front();
    engine::Vector3 p = PlayerAt();
    EXPECT_LT(std::hypot(p.x - 3.f, p.z - 4.f), 0.3f);
    EXPECT_FALSE(game.stick->isScripted());
    // 5 units at 5 per second: about 50 frames.
    EXPECT_NEAR(static_cast<double>(world.GetClock().frameCount), 47, 3);
}

TEST_F(RunnerTest, WalkToGameTargetsUsesTheGamesPositions) {
    // A good result means that all three targets were resolved and reached in turn; the position
    // checked below is where the last walk ended.
    RunResult r = Run("walk-to point:desk\nwalk-to station:0\nwalk-to station:0/Pad\n");
    ASSERT_TRUE(r.ok()) << r.messages.front();
    EXPECT_LT(std::hypot(PlayerAt().x - 1.f, PlayerAt().z + 2.f), 0.3f);
}

// Moves its object along +x at one unit a second.
class Drifter : public engine::Component {
  public:
    // One frame moves it by 0.02 units.
    void Update() override { transform().Translate({engine::Time::deltaTime(), 0.f, 0.f}); }
};

// The target has to be read again while walking. The player gains 5 - 1 = 4 units a second, so
// closing the gap from 2 to 0.3 takes about 0.43 s, in which the mover gets to about 2.4.
TEST_F(RunnerTest, WalkToFollowsAMovingTarget) {
    runner = std::make_unique<Runner>(world, game.Hooks());
    runner->BuildGame();
    auto* mover = world.CreateGameObject("Mover");
    mover->transform().position({2.f, 0.f, 0.f});
    mover->AddComponent<Drifter>();
    RunResult r = runner->Run(Parse("walk-to name:Mover\n"));
    ASSERT_TRUE(r.ok()) << r.messages.front();
    engine::Vector3 m = mover->transform().position();
    EXPECT_LT(std::hypot(PlayerAt().x - m.x, PlayerAt().z - m.z), 0.3f);
    // Beyond 2.3 the mover is more than 0.3 from where it started, so walking to its first
    // position would not have been enough.
    EXPECT_GT(m.x, 2.3f);
}

// The distance is checked before the first frame is stepped, so a target within reach costs no
// time.
TEST_F(RunnerTest, WalkToAlreadyThereTakesNoFrames) {
    RunResult r = Run("walk-to name:Player\n");
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(world.GetClock().frameCount, 0);
}

// The number after the target is the time limit. In 0.5 s the player covers 2.5 of the 5 units
// towards (3, 4), which is (1.5, 2) with 2.5 left. A missed arrival counts as a failure and not as
// bad input, and unlike a failed expect it ends the run.
TEST_F(RunnerTest, WalkToTimesOutWithWhereThePlayerGotTo) {
    RunResult r = Run("walk-to name:Flag 0.5\nclick Play\n");
    EXPECT_EQ(r.exitCode, kExitFailed);
    ASSERT_EQ(r.messages.size(), 1u);
    EXPECT_THAT(r.messages[0], HasSubstr("line 1: walk-to name:Flag 0.5: did not arrive within "
                                         "0.50 s (player at (1.50, 2.00), target at (3.00, 4.00), "
                                         "2.50 away)"));
    EXPECT_EQ(game.clicks, 0);  // the run stopped
    // The stick must be let go on this way out too, or the player would keep walking.
    EXPECT_FALSE(game.stick->isScripted());
    EXPECT_EQ(world.GetClock().frameCount, 25);
}

TEST_F(RunnerTest, WalkToAnUnknownTargetIsBadInput) {
    // A name that no object has, and a station that the game does not know. Each script gets a
    // world and a game of its own.
    for (const char* script : {"walk-to name:Nobody\n", "walk-to station:9\n"}) {
        engine::World w;
        TestGame g;
        Runner run(w, g.Hooks());
        RunResult r = run.Run(Parse(script));
        EXPECT_EQ(r.exitCode, kExitBadInput) << script;
        ASSERT_EQ(r.messages.size(), 1u);
        EXPECT_THAT(r.messages[0], HasSubstr("line 1: unknown target "));
        EXPECT_EQ(w.GetClock().frameCount, 0);
    }
}

TEST_F(RunnerTest, AdAndRemoteGoToTheirHooks) {
    RunResult r = Run("ad close\nremote coin_bonus 2.5\nremote greeting \"hi there\"\nad reward\n");
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(game.adOutcomes, (std::vector<std::string>{"close", "reward"}));
    ASSERT_EQ(game.remoteValues.size(), 2u);
    // A number stays a number and a quoted text loses its quotes, so the hook receives typed JSON
    // values.
    EXPECT_EQ(game.remoteValues[0], (std::pair<std::string, Json>{"coin_bonus", 2.5}));
    EXPECT_EQ(game.remoteValues[1], (std::pair<std::string, Json>{"greeting", "hi there"}));
}

TEST_F(RunnerTest, LeadingAppOpenOutcomesComeBeforeTheGameIsBuilt) {
    RunResult r =
        Run("appopen nofill 2\nset player_coins 9\nappopen close\nwait 0.1\nappopen fail\n");
    ASSERT_TRUE(r.ok());
    using Seen = std::vector<std::pair<std::string, bool>>;
    // The flag is false for an outcome that came before the build. The set line between the first
    // two does not end the leading part, but the wait does, so the last outcome finds a built
    // game.
    EXPECT_EQ(game.appOpenOutcomes, (Seen{{"nofill", false}, {"close", false}, {"fail", true}}));
}

// A hook to take away, a script that needs it, and the exact message. strip is a plain function
// pointer, so the lambdas in the table cannot capture anything.
struct MissingHookCase {
    const char* name;
    const char* script;
    void (*strip)(headless::GameHooks&);
    const char* message;
};

void PrintTo(const MissingHookCase& c, std::ostream* os) {
    *os << c.name;
}

class MissingHookTest : public HeadlessTest, public testing::WithParamInterface<MissingHookCase> {};

TEST_P(MissingHookTest, IsNotAvailableAndNothingRuns) {
    const MissingHookCase& c = GetParam();
    engine::World w;
    TestGame g;
    headless::GameHooks hooks = g.Hooks();
    // The hook is removed before the runner is made, so the runner starts out without it.
    c.strip(hooks);
    Runner run(w, hooks);
    RunResult r = run.Run(Parse(c.script));
    EXPECT_EQ(r.exitCode, kExitBadInput);
    ASSERT_EQ(r.messages.size(), 1u);
    EXPECT_EQ(r.messages[0], c.message);
    EXPECT_EQ(w.GetClock().frameCount, 0);
    EXPECT_EQ(g.probe, nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Table, MissingHookTest,
    testing::Values(
        MissingHookCase{"NoPlayer", "wait 1\nwalk-to name:Flag\n",
                        [](headless::GameHooks& h) { h.playerPosition = nullptr; },
                        "line 2: walk-to is not available in this build: no game is wired in"},
        MissingHookCase{"NoTargets", "walk-to point:exit\n",
                        [](headless::GameHooks& h) { h.resolveTarget = nullptr; },
                        "line 1: walk-to point:exit is not available in this build: no game is "
                        "wired in"},
        MissingHookCase{"NoAds", "ad fail\n",
                        [](headless::GameHooks& h) { h.setAdOutcome = nullptr; },
                        "line 1: ad is not available in this build: no game is wired in"},
        MissingHookCase{"NoAppOpenAds", "appopen fail\n",
                        [](headless::GameHooks& h) { h.setAppOpenOutcome = nullptr; },
                        "line 1: appopen is not available in this build: no game is wired in"},
        MissingHookCase{"NoRemote", "# x\nremote k 1\n",
                        [](headless::GameHooks& h) { h.setRemoteValue = nullptr; },
                        "line 2: remote is not available in this build: no game is wired in"}),
    [](const testing::TestParamInfo<MissingHookCase>& info) {
        return std::string(info.param.name);
    });

TEST_F(RunnerTest, AnEmptyHookSetRunsAnEmptyWorld) {
    Runner run(world, headless::GameHooks{});
    RunResult r = run.Run(Parse("stick 1 1\nwait 0.1\ntap\nexpect /player == null\n"));
    EXPECT_TRUE(r.ok());
    // Stick, wait and tap need no hook: five frames for the wait and two for the tap. The player
    // section is still there, as null.
    EXPECT_EQ(world.GetClock().frameCount, 7);
}

TEST_F(RunnerTest, AThrowingHookFailsTheRunWithItsMessage) {
    headless::GameHooks hooks = game.Hooks();
    hooks.setAdOutcome = [](engine::World&, const std::string&) {
        throw std::runtime_error("ad network on fire");
    };
    // The return type is spelled out because a lambda that just throws would be taken to return
    // void. An exception from a section ends up as its error field in the snapshot and does not
    // stop the run.
    hooks.store = [](engine::World&) -> Json { throw std::runtime_error("no store"); };
    Runner run(world, hooks);
    RunResult r = run.Run(Parse("expect /store/error == \"no store\"\nad fail\nwait 1\n"));
    EXPECT_EQ(r.exitCode, kExitFailed);
    ASSERT_EQ(r.messages.size(), 1u);
    // An exception from a command does stop the run. The message joins the line, the command and
    // the text of the exception.
    EXPECT_EQ(r.messages[0], "line 2: ad fail: ad network on fire");
    EXPECT_EQ(world.GetClock().frameCount, 0);
}

TEST_F(RunnerTest, AFailedBuildStopsTheRunBeforeAnyFrame) {
    headless::GameHooks hooks = game.Hooks();
    hooks.buildGame = [](engine::World&) { throw std::runtime_error("scene missing"); };
    Runner run(world, hooks);
    RunResult r = run.Run(Parse("set tutorial false\nwait 1\n"));
    EXPECT_EQ(r.exitCode, kExitFailed);
    // The build belongs to no line of the script, so the message carries no line number.
    EXPECT_EQ(r.messages, (std::vector<std::string>{"building the game failed: scene missing"}));
    EXPECT_EQ(world.GetClock().frameCount, 0);
    EXPECT_FALSE(Storage::Tutorial() == Storage::TutorialDefault);  // the set went in first
}

// Read as binary so that the text can be compared byte for byte. A file that cannot be opened
// gives an empty string, which Json::parse then rejects.
std::string ReadAll(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST_F(RunnerTest, DumpWritesTheSnapshotNowAndAtTheEnd) {
    std::string error;
    auto dir = headless::FreshDir::Make("headless-test-", &error);
    ASSERT_TRUE(dir) << error;
    RunOptions o;
    o.dumpFile = dir->path() / "end.json";
    std::string mid = (dir->path() / "mid.json").string();
    RunResult r = Run("wait 0.1\ndump " + mid + "\nwait 0.1\n", o);
    ASSERT_TRUE(r.ok());
    Json atMid = Json::parse(ReadAll(mid));
    EXPECT_EQ(atMid["frame"], 5);
    // The file must match the runner's final snapshot exactly, so it has to be written after the
    // last thing that changes the state, the quit included.
    EXPECT_EQ(ReadAll(*o.dumpFile), headless::SnapshotText(Snap()));
    EXPECT_EQ(Json::parse(ReadAll(*o.dumpFile))["frame"], 10);
}

TEST_F(RunnerTest, AnUnwritableDumpIsBadInput) {
    // The directory does not exist, so the file cannot be created. This ends the run before the
    // click.
    RunResult r = Run("dump /nonexistent-dir/x/snap.json\nclick Play\n");
    EXPECT_EQ(r.exitCode, kExitBadInput);
    ASSERT_EQ(r.messages.size(), 1u);
    EXPECT_EQ(r.messages[0],
              "line 1: cannot write the snapshot to \"/nonexistent-dir/x/snap.json\"");
    EXPECT_EQ(game.clicks, 0);
}

TEST_F(RunnerTest, StepUntilStopsWhenTheConditionHolds) {
    runner = std::make_unique<Runner>(world, game.Hooks());
    runner->BuildGame();
    EXPECT_TRUE(runner->StepUntil([&] { return world.GetClock().frameCount == 7; }, 1.0));
    EXPECT_EQ(world.GetClock().frameCount, 7);
    // A condition that does not come true gives up after 0.1 s, which is five frames: 7 + 5 = 12.
    EXPECT_FALSE(runner->StepUntil([] { return false; }, 0.1));
    EXPECT_EQ(world.GetClock().frameCount, 12);
}

// A whole run in its own world and stores, as the executable does it.
std::string RunOnce(std::uint32_t seed, const std::string& script) {
    // Both stores start empty for each run. Otherwise the coins left by the first run would carry
    // over and the snapshots could differ for that reason alone.
    platform::KeyValueStore::OpenInMemory();
    engine::Prefs::OpenInMemory();
    engine::World w;
    TestGame g;
    RunOptions o;
    o.seed = seed;
    Runner run(w, g.Hooks(), o);
    RunResult r = run.Run(Parse(script));
    // EXPECT and not ASSERT, because the function returns a value.
    EXPECT_TRUE(r.ok());
    return headless::SnapshotText(run.Snapshot());
}

TEST_F(HeadlessTest, TheSameSeedAndScriptGiveByteIdenticalSnapshots) {
    const std::string script =
        "set player_coins 12.5\nstick 0.3 0.8\nwait 1\nclick Play\ntap\nwalk-to name:Flag\n"
        "pause\nwait 10\nresume\nwait 0.5\n";
    std::string first = RunOnce(42, script);
    std::string second = RunOnce(42, script);
    EXPECT_EQ(first, second);
    // A different seed must change the text; if it did not, the equality above would say nothing
    // about the seed.
    EXPECT_NE(first, RunOnce(43, script));  // the probe's draws are in the log
    // Makes sure that the random draws really are part of the text being compared.
    EXPECT_THAT(first, HasSubstr("probe drew"));
}

}  // namespace
}  // namespace headless_test
