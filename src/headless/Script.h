#pragma once
// A headless run script: one command a line, `#` starts a comment, times in
// seconds of game time. Parsing is strict and does every check that needs no
// running game, so a bad script stops before its first frame. The language
// is described in docs/headless.md.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/Math.h"

namespace headless {

enum class CommandKind {
    Wait,
    Stick,
    StickOff,
    WalkTo,
    Tap,
    Hold,
    Click,
    Show,
    Pause,
    Resume,
    Quit,
    Ad,
    AppOpen,
    Remote,
    Set,
    Upgrade,
    Dump,
    Expect,
};

const char* CommandName(CommandKind kind);

enum class CompareOp { Equal, NotEqual, Less, LessEqual, Greater, GreaterEqual, Near };

const char* CompareOpText(CompareOp op);

struct Target {
    std::string kind;  // "station", "name" or "point"
    std::string arg;   // "3", "3/Pad", "Player", "desk"
    std::string Text() const { return kind + ":" + arg; }
};

struct Command {
    int line = 0;
    std::string text;  // the line without its comment, trimmed
    CommandKind kind = CommandKind::Wait;

    double seconds = 0;               // wait, hold; walk-to timeout; appopen delay
    engine::Vector2 vector{0.f};      // stick direction; tap/hold position
    bool hasPosition = false;         // tap/hold given X Y
    Target target;                    // walk-to
    std::string name;                 // click button; panel; ad/appopen outcome; remote/set key; dump file
    std::string valueText;            // remote/set value as written
    nlohmann::ordered_json value;     // remote/expect value
    std::string path;                 // expect JSON pointer
    int store = 0;                    // upgrade
    bool ads = false;                 // upgrade
    CompareOp op = CompareOp::Equal;  // expect
};

struct ParseError {
    int line = 0;
    std::string message;
};

struct Script {
    std::vector<Command> commands;
};

// Longest time a script or a run may ask for: longer would overflow the frame
// count, and no run needs it.
inline constexpr double kMaxSeconds = 1e9;

// Default walk-to timeout in seconds.
inline constexpr double kDefaultWalkTimeout = 20.0;

// The whole text, or the first error (with its 1-based line number).
std::variant<Script, ParseError> ParseScript(std::string_view text);

// Strict decimal number: the whole text must be one finite number.
std::optional<double> ParseNumber(std::string_view text);
// An expect/remote value: true, false, null, a number, a "quoted string", a
// JSON [array] or {object}, or a bare word (a string). A word that starts
// like a number must be one.
// Empty on error, with `error` set.
std::optional<nlohmann::ordered_json> ParseValue(std::string_view text, std::string* error);

}  // namespace headless
