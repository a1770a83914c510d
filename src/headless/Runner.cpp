/*
 * Plays a parsed script against a game world one fixed step at a time and gathers an exit code and
 * messages. Run first validates the commands, builds the game lazily, sends each command through
 * Execute, then runs any remaining time, quits and writes the final snapshot. Commands that take
 * game time advance the world through Frame, the one place that steps it, so stop signals,
 * quitting and the held stick are handled alike for them all. Outcomes carry a code, a message and
 * whether to stop, and Run folds them into its result.
 */
#include "headless/Runner.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>

#include "engine/Audio.h"
#include "engine/Camera.h"
#include "engine/Input.h"
#include "engine/Random.h"
#include "engine/UI.h"
#include "headless/Expect.h"
#include "headless/Settings.h"
#include "headless/Snapshot.h"
#include "platform/Joystick.h"
#include "platform/PanelStack.h"
#include "platform/Vibration.h"

namespace headless {
namespace {

using Json = nlohmann::ordered_json;

std::string At(const Command& c) {
    return "line " + std::to_string(c.line) + ": ";
}

// Two decimals for messages, so 1.5 reads "1.50". snprintf bounds the write to the buffer and cuts
// longer text.
std::string Number(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", v);
    return buf;
}

// Height is left out because arrival is judged on x and z alone.
std::string Ground(const engine::Vector3& p) {
    return "(" + Number(p.x) + ", " + Number(p.z) + ")";
}

float GroundDistance(const engine::Vector3& a, const engine::Vector3& b) {
    return std::hypot(b.x - a.x, b.z - a.z);
}

// Exact match; when several objects share a name, the first in the list wins. Null when none
// matches.
template <class T>
T* Named(const std::vector<T*>& all, const std::string& name) {
    for (T* t : all)
        if (t->gameObject().name() == name) return t;
    return nullptr;
}

}  // namespace

Runner::Runner(engine::World& world, GameHooks hooks, RunOptions options)
    : world_(world), hooks_(std::move(hooks)), options_(std::move(options)) {
    engine::Random::InitState(options_.seed);
    world_.SetWallClock(options_.wallClockStart);
    engine::AudioLog::Clear();
    platform::Vibration::Clear();
    // The sink captures `this`, so the runner must stay at one address and the destructor must
    // unregister it. The loop drops the oldest lines, which keeps a long run from growing the log
    // without limit.
    logSink_ = engine::Log::AddSink([this](const engine::LogLine& line) {
        log_.push_back(line);
        while (log_.size() > engine::Log::RecentCapacity()) log_.pop_front();
    });
}

Runner::~Runner() {
    engine::Log::RemoveSink(logSink_);
}

// Checks the whole script before anything is built or stepped, so a command the build lacks fails
// without side effects. Execute and WalkTo call their hooks without testing them and rely on this
// having passed.
std::vector<std::string> Runner::Validate(const Script& script) const {
    std::vector<std::string> errors;
    auto missing = [&](const Command& c, const std::string& what) {
        errors.push_back(At(c) + what + " is not available in this build: no game is wired in");
    };
    for (const Command& c : script.commands) {
        switch (c.kind) {
            case CommandKind::Set:
                if (auto why = CheckSetting(c.name, c.valueText)) errors.push_back(At(c) + *why);
                break;
            case CommandKind::WalkTo:
                // Every walk needs the player's position, but `name:` targets are looked up in the
                // world and can do without resolveTarget.
                if (!hooks_.playerPosition)
                    missing(c, "walk-to");
                else if (c.target.kind != "name" && !hooks_.resolveTarget)
                    missing(c, "walk-to " + c.target.Text());
                break;
            case CommandKind::Ad:
                if (!hooks_.setAdOutcome) missing(c, "ad");
                break;
            case CommandKind::Upgrade:
                if (!hooks_.upgrade) missing(c, "upgrade");
                break;
            case CommandKind::AppOpen:
                if (!hooks_.setAppOpenOutcome) missing(c, "appopen");
                break;
            case CommandKind::Remote:
                if (!hooks_.setRemoteValue) missing(c, "remote");
                break;
            default:
                break;
        }
        if (!errors.empty()) break;  // the first error only, as the parser does
    }
    return errors;
}

RunResult Runner::Run(const Script& script) {
    RunResult result;
    result.messages = Validate(script);
    if (!result.messages.empty()) {
        result.exitCode = kExitBadInput;
        return result;
    }
    // Folds one outcome into the result and returns whether the run may go on. The highest code
    // wins: a failed expect (1) followed by an unwritable dump (2) ends as 2, and a later success
    // does not lower it.
    auto note = [&](Outcome o) {
        result.exitCode = std::max(result.exitCode, o.code);
        if (!o.message.empty()) result.messages.push_back(std::move(o.message));
        return !o.stop;
    };
    auto build = [&] {
        try {
            BuildGame();
            return true;
        } catch (const std::exception& e) {
            return note({kExitFailed, true, std::string("building the game failed: ") + e.what()});
        }
    };
    bool going = true;
    for (const Command& c : script.commands) {
        // Asked before each command too, since commands such as click or expect run no frames and
        // would not notice a signal by themselves.
        if (StopAsked()) break;
        // Stored settings go in before the game reads them, and leading
        // app-open outcomes before the game's first load.
        const bool beforeBuild = c.kind == CommandKind::Set || c.kind == CommandKind::AppOpen;
        // Tried before every other kind of command; after the first time BuildGame returns at
        // once.
        if (!beforeBuild && !(going = build())) break;
        Outcome o;
        try {
            o = Execute(c);
        } catch (const std::exception& e) {
            o = {kExitFailed, true, At(c) + c.text + ": " + e.what()};
        }
        if (!(going = note(std::move(o)))) break;
    }
    // Builds even when the script was empty or held only settings. The frames are a total, not an
    // addition: 10 s at a step of 0.02 is 500 frames, so with the clock at 120 another 380 run. A
    // negative difference runs none.
    if (going && !StopAsked() && build() && options_.seconds && !paused_) {
        try {
            StepFrames(Frames(*options_.seconds) - world_.GetClock().frameCount);
        } catch (const std::exception& e) {
            note({kExitFailed, true, std::string("the run failed: ") + e.what()});
        }
    }
    // However the run ended, the app quits as it would on a device.
    if (built_ && (options_.quitAtEnd || stoppedBy_)) Quit();
    result.stoppedBy = stoppedBy_;
    // Comes after quitting, so the snapshot shows the state the quit left behind. A failed write
    // still raises the exit code.
    if (options_.dumpFile) note(Dump(*options_.dumpFile));
    return result;
}

void Runner::BuildGame() {
    if (built_) return;
    // Set before the hook is called, so a build that throws is not tried again, and Run still
    // quits the half-built game.
    built_ = true;
    if (hooks_.buildGame) hooks_.buildGame(world_);
}

std::int64_t Runner::Frames(double seconds) const {
    // Rounds to the nearest frame, because a quotient such as 0.3 / 0.02 may fall just under 15 in
    // floating point and truncation would lose a frame.
    return static_cast<std::int64_t>(std::llround(seconds / options_.step));
}

void Runner::Quit() {
    if (quit_) return;
    quit_ = true;
    // The game may have begun to quit on its own; then this only records it, and world_.Quit is
    // not called a second time.
    if (world_.IsQuitting()) {
        engine::Log::Info("headless: the game quit at frame " +
                          std::to_string(world_.GetClock().frameCount));
        return;
    }
    world_.Quit();
}

bool Runner::StopAsked() {
    // Once a signal is noted its number is kept, so later calls neither log again nor replace it.
    if (!stoppedBy_ && options_.stopSignal && *options_.stopSignal) {
        stoppedBy_ = static_cast<int>(*options_.stopSignal);
        engine::Log::Info("headless: stopped by signal " + std::to_string(stoppedBy_) +
                          " at frame " + std::to_string(world_.GetClock().frameCount));
    }
    return stoppedBy_ != 0;
}

// One frame, or false without stepping once the app has quit. The hook runs first, so a quit or
// signal that arrives during it takes effect before the step. The stick is set again each frame on
// active joysticks, so one that appears in the middle of a walk gets it too.
bool Runner::Frame() {
    if (beforeFrame_) beforeFrame_();
    if (!quit_ && (StopAsked() || world_.IsQuitting())) Quit();
    if (quit_) return false;
    if (stick_)
        for (auto* j : joysticks_.All(world_))
            if (j->gameObject().activeInHierarchy()) j->SetScripted(*stick_);
    world_.Step(static_cast<float>(options_.step));
    return true;
}

void Runner::StepFrames(std::int64_t frames) {
    for (std::int64_t i = 0; i < frames; ++i)
        if (!Frame()) return;
}

// The condition is also tested after the last frame: 0.1 s at a step of 0.02 gives up to 5 frames
// and 6 tests. With zero seconds it is tested once and nothing runs.
bool Runner::StepUntil(const std::function<bool()>& done, double maxSeconds) {
    const std::int64_t limit = Frames(maxSeconds);
    for (std::int64_t i = 0;; ++i) {
        if (done()) return true;
        if (i >= limit || !Frame()) return false;
    }
}

void Runner::HoldStick(std::optional<engine::Vector2> direction) {
    stick_ = direction;
    if (direction) return;  // applied before every frame
    // Released at once and on inactive joysticks as well, since Frame leaves joysticks alone while
    // no direction is held.
    for (auto* j : joysticks_.All(world_)) j->ClearScripted();
}

Json Runner::Snapshot() const {
    return BuildSnapshot({world_, hooks_, log_, options_.dataDir, options_.step});
}

Runner::Outcome Runner::Execute(const Command& c) {
    switch (c.kind) {
        case CommandKind::Wait:
            // In the background no frames run, but the clock on the wall moves on.
            if (paused_)
                world_.AdvanceWallClock(c.seconds);
            else
                StepFrames(Frames(c.seconds));
            return {};
        case CommandKind::Stick:
            // Runs no frames itself; the direction stays held through later commands until `stick
            // off` or a walk-to replaces or releases it.
            HoldStick(c.vector);
            return {};
        case CommandKind::StickOff:
            HoldStick(std::nullopt);
            return {};
        case CommandKind::WalkTo:
            return WalkTo(c);
        case CommandKind::Tap:
            return Press(c, 1);
        case CommandKind::Hold:
            // At least one frame, or the press would be released unseen: 0.005 s at a step of 0.02
            // rounds to 0 and is raised to 1.
            return Press(c, std::max<std::int64_t>(1, Frames(c.seconds)));
        case CommandKind::Click:
            return Click(c);
        case CommandKind::Show:
            // Panels that no control opens yet are opened this way.
            if (!world_.Service<platform::PanelService>().ShowNamed(c.name))
                return {kExitBadInput, true, At(c) + "no panel named \"" + c.name + "\""};
            return {};
        case CommandKind::Pause:
            // While this is set, waits move only the wall clock, and Run skips the extra frames
            // asked for by `seconds`.
            paused_ = true;
            world_.SetApplicationPaused(true);
            return {};
        case CommandKind::Resume:
            paused_ = false;
            world_.SetApplicationPaused(false);
            return {};
        case CommandKind::Quit:
            // Does not stop the script, so the dump and expect commands allowed after quit still
            // run.
            Quit();
            return {};
        case CommandKind::Ad:
            hooks_.setAdOutcome(world_, c.name);
            return {};
        case CommandKind::AppOpen:
            hooks_.setAppOpenOutcome(world_, c.name, c.seconds);
            return {};
        case CommandKind::Remote:
            hooks_.setRemoteValue(world_, c.name, c.value);
            return {};
        case CommandKind::Set:
            if (auto why = WriteSetting(c.name, c.valueText))
                return {kExitBadInput, true, At(c) + *why};
            return {};
        case CommandKind::Upgrade:
            if (auto why = hooks_.upgrade(world_, c.name, c.store, c.ads))
                return {kExitBadInput, true, At(c) + *why};
            return {};
        case CommandKind::Dump: {
            Outcome o = Dump(c.name);
            // Dump leaves out the line number because Run also uses it for the final snapshot,
            // which no script line caused.
            if (!o.message.empty()) o.message = At(c) + o.message;
            return o;
        }
        case CommandKind::Expect:
            if (auto failure = CheckExpect(Snapshot(), c)) return {kExitFailed, false, *failure};
            return {};
    }
    return {};
}

std::optional<engine::Vector3> Runner::Resolve(const Target& t) {
    // Looked up afresh on every call, so a caller that asks each frame follows a moving object and
    // holds no pointer to one that may be destroyed.
    if (t.kind == "name") {
        engine::GameObject* go = world_.Find(t.arg);
        if (!go) return std::nullopt;
        return go->transform().position();
    }
    return hooks_.resolveTarget(world_, t.kind, t.arg);
}

std::optional<engine::Vector3> Runner::PlayerPosition() {
    return hooks_.playerPosition(world_);
}

// Steers the player straight at the target, with no path finding, until it is near enough or time
// runs out. Each return after the first lookup releases the stick, so no later command inherits
// the walk's direction.
Runner::Outcome Runner::WalkTo(const Command& c) {
    std::optional<engine::Vector3> target = Resolve(c.target);
    if (!target) {
        std::string why = "the store has no such target";
        if (c.target.kind == "name")
            why = "no shown object is named \"" + c.target.arg + "\"";
        else if (hooks_.knownTargets)
            why = hooks_.knownTargets(world_, c.target.kind, c.target.arg);
        return {kExitBadInput, true, At(c) + "unknown target " + c.target.Text() + ": " + why};
    }
    const std::int64_t limit = Frames(c.seconds);
    std::optional<engine::Vector3> player;
    for (std::int64_t i = 0;; ++i) {
        if (auto moved = Resolve(c.target)) target = moved;  // a target may walk too
        player = PlayerPosition();
        // Tested before the limit, so arriving on the very last frame still counts.
        if (player && GroundDistance(*player, *target) < options_.arriveDistance) {
            HoldStick(std::nullopt);
            return {};
        }
        if (i >= limit) break;
        if (player) {
            engine::Vector2 d(target->x - player->x, target->z - player->z);
            // Scaled to length 1, with world x on the stick's x and world z on its y: an offset of
            // (3, 4) gives (0.6, 0.8). Any arriveDistance above zero keeps the length from being
            // zero here, as nearer players have already returned.
            HoldStick(d / glm::length(d));
        } else {
            // With no player yet, frames go on running so that one can appear before the timeout.
            HoldStick(std::nullopt);
        }
        if (!Frame()) {
            HoldStick(std::nullopt);
            // A stop signal ends the walk without counting as a failure, while an app that quits
            // by itself does count as one.
            if (stoppedBy_) return {kExitOk, true, {}};
            return {kExitFailed, true, At(c) + c.text + ": the app quit on the way"};
        }
    }
    HoldStick(std::nullopt);
    std::string where = player ? "player at " + Ground(*player) + ", target at " + Ground(*target) +
                                     ", " + Number(GroundDistance(*player, *target)) + " away"
                               : "there is no player";
    return {kExitFailed, true,
            At(c) + c.text + ": did not arrive within " + Number(c.seconds) + " s (" + where + ")"};
}

Runner::Outcome Runner::Press(const Command& c, std::int64_t downFrames) {
    auto& screen = world_.Service<engine::Screen>();
    // Without coordinates the press lands in the middle of the screen.
    engine::Vector2 at =
        c.hasPosition ? c.vector : engine::Vector2(screen.Width() / 2.f, screen.Height() / 2.f);
    auto& input = world_.Service<engine::InputState>();
    input.SetPointer(true, at);
    StepFrames(downFrames);
    input.SetPointer(false, at);
    StepFrames(1);  // so the release is seen
    return {};
}

Runner::Outcome Runner::Click(const Command& c) {
    // The visible panel first, then anything shown.
    engine::Button* button = nullptr;
    // Looking in the top panel first keeps a button of the same name elsewhere from taking the
    // click.
    if (auto* panels = world_.FindService<platform::PanelService>())
        if (platform::Panel* top = panels->Top())
            button = Named(top->gameObject().GetComponentsInChildren<engine::Button>(), c.name);
    if (!button) button = Named(world_.FindObjectsOfType<engine::Button>(), c.name);
    bool clicked = false;
    if (button) {
        // Toggles are searched only when no button has the name. Neither kind runs a frame here,
        // so effects that need one show after a later wait.
        clicked = button->Click();
    } else if (auto* toggle = Named(world_.FindObjectsOfType<engine::Toggle>(), c.name)) {
        clicked = toggle->Click();
    } else {
        return {kExitBadInput, true, At(c) + "no shown button named \"" + c.name + "\""};
    }
    if (!clicked)
        engine::Log::Warning("headless: click " + c.name + ": the button is not interactable");
    return {};
}

Runner::Outcome Runner::Dump(const std::filesystem::path& file) const {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (out) out << SnapshotText(Snapshot());
    // The flush pushes buffered text out while the failure can still be reported; errors found
    // when the stream is destroyed would be lost.
    if (!out || !out.flush())
        return {kExitBadInput, true, "cannot write the snapshot to \"" + file.string() + "\""};
    return {};
}

}  // namespace headless
