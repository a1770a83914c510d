/*
 * Turns script text into a list of commands, or into the first error with its line number.
 * ParseScript cuts the text into lines, ParseCommand reads each one through a LineParser, and
 * CheckOrder then tests the command against the frames, pauses and quit that came before it. A
 * problem at any depth is thrown as Bad and caught in ParseScript. Tokens are views into the
 * caller's text, while finished commands own their strings, so a Script may outlive the text it
 * came from.
 */
#include "headless/Script.h"

#include <array>
#include <charconv>
#include <cmath>
#include <system_error>

namespace headless {
namespace {

// ParseTarget's two messages spell this list out, so a new point has to be added there as well.
constexpr std::array<std::string_view, 4> kPoints = {"start", "desk", "exit", "bin"};

struct Token {
    std::string_view text;
    std::size_t end;  // offset just past it in the line
};

// Carriage return counts as space, so lines ending in CR LF parse like those ending in LF. Newline
// is not here because ParseScript cuts lines at it.
bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v';
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
    return s;
}

// Everything before the first `#` that is not inside a "quoted string".
std::string_view StripComment(std::string_view line) {
    // Inside quotes a backslash skips the next character, so an escaped quote does not end the
    // string. In `remote k "a#b" # note` the first # is kept and the second starts the comment.
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        char c = line[i];
        if (quoted && c == '\\') {
            ++i;
        } else if (c == '"') {
            quoted = !quoted;
        } else if (c == '#' && !quoted) {
            return line.substr(0, i);
        }
    }
    return line;
}

// Knows nothing of quotes: `click "Buy now"` gives three tokens. Arguments that may hold spaces
// are therefore read through Rest or Value, which go back to the raw text using each token's end
// offset.
std::vector<Token> Split(std::string_view line) {
    std::vector<Token> out;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && IsSpace(line[i])) ++i;
        std::size_t start = i;
        while (i < line.size() && !IsSpace(line[i])) ++i;
        // Blanks at the end of the line leave an empty range, which is not a token.
        if (i > start) out.push_back({line.substr(start, i - start), i});
    }
    return out;
}

// Looks at the first character only. Text such as `+5` or `-x` is thus treated as a number and
// refused by ParseNumber, not silently taken as a string; quoting it makes it a string.
bool StartsLikeNumber(std::string_view s) {
    if (s.empty()) return false;
    char c = s.front();
    return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.';
}

std::string Quote(std::string_view s) {
    return "\"" + std::string(s) + "\"";
}

// Thrown inside the parser only; ParseScript turns it into a ParseError.
struct Bad {
    std::string message;
};

class LineParser {
  public:
    // `text` must be the very line the tokens were split from, as their offsets index into it, and
    // must outlive this object. Token 0 is the command word.
    LineParser(std::string_view text, std::vector<Token> tokens)
        : text_(text), tokens_(std::move(tokens)) {}

    std::size_t count() const { return tokens_.size(); }
    // No bounds check: callers test the word count first.
    std::string_view word(std::size_t i) const { return tokens_[i].text; }

    // Counts arguments without the command word. The subtraction needs at least one token, which
    // holds because ParseScript skips empty lines.
    void Arity(std::size_t min, std::size_t max, const char* usage) const {
        std::size_t args = count() - 1;
        if (args < min || args > max) throw Bad{std::string("usage: ") + usage};
    }

    double Number(std::size_t i, const char* what) const {
        auto v = ParseNumber(word(i));
        if (!v) throw Bad{Quote(word(i)) + " is not a number (" + what + ")"};
        return *v;
    }

    // Negative times are always refused, and zero unless allowed. The upper limit keeps later
    // frame counts well inside 64 bits: 1e9 s at a step of 0.02 is 5e10 frames.
    double Seconds(std::size_t i, const char* what, bool allowZero) const {
        double v = Number(i, what);
        if (v < 0 || (!allowZero && v == 0))
            throw Bad{std::string(what) + " must be " + (allowZero ? "0 or more" : "more than 0") +
                      ", not " + std::string(word(i))};
        if (v > kMaxSeconds) throw Bad{std::string(what) + " must be at most 1e9 seconds"};
        return v;
    }

    // The text after token i, trimmed, as written.
    std::string_view RawRest(std::size_t i) const { return Trim(text_.substr(tokens_[i].end)); }

    // The text after token i (trimmed), unquoted if it is a "quoted string".
    std::string Rest(std::size_t i, const char* what) const {
        std::string_view rest = RawRest(i);
        if (rest.empty()) throw Bad{std::string(what) + " is missing"};
        // Unquoted text is taken whole, inner spaces included, so `click Buy now` names the button
        // "Buy now".
        if (rest.front() != '"') return std::string(rest);
        std::string error;
        // The rest must be one JSON string: `"Buy" now` fails because text follows the closing
        // quote.
        auto v = ParseValue(rest, &error);
        if (!v || !v->is_string()) throw Bad{std::string(what) + ": " + error};
        std::string s = v->get<std::string>();
        if (s.empty()) throw Bad{std::string(what) + " is empty"};
        return s;
    }

    // Unlike Rest, keeps the type of the value, so `5` is a number and `"5"` a string.
    nlohmann::ordered_json Value(std::size_t i, const char* what) const {
        std::string_view rest = RawRest(i);
        if (rest.empty()) throw Bad{std::string(what) + " is missing"};
        std::string error;
        auto v = ParseValue(rest, &error);
        if (!v) throw Bad{std::string(what) + ": " + error};
        return *v;
    }

  private:
    std::string_view text_;
    std::vector<Token> tokens_;
};

// Splits at the first colon, so later ones belong to the argument: `name:a:b` looks for an object
// called "a:b". Checks the form only; whether the target exists is known when the walk runs.
Target ParseTarget(std::string_view text) {
    const std::string usage =
        "unknown target " + Quote(text) +
        ": use station:N, station:N/CHILD, name:OBJECT or point:start|desk|exit|bin";
    auto colon = text.find(':');
    if (colon == std::string_view::npos) throw Bad{usage};
    std::string_view kind = text.substr(0, colon);
    std::string_view arg = text.substr(colon + 1);
    if (kind == "station") {
        // With no slash, find returns npos and substr takes the whole argument. For
        // `station:2/Model` the index is "2".
        std::string_view index = arg.substr(0, arg.find('/'));
        int n = 0;
        auto [p, ec] = std::from_chars(index.data(), index.data() + index.size(), n);
        // Comparing the end pointer refuses trailing text such as "2x". The test for a minus sign
        // is needed for "-0", which parses to 0 and would pass `n < 0`.
        if (index.empty() || ec != std::errc() || p != index.data() + index.size() || n < 0 ||
            index.front() == '-')
            throw Bad{"station target " + Quote(text) + " needs a station number: station:N"};
        // Exactly one character more than the number can only be a bare slash: "2/" has size 2
        // against 1 + 1. Without a slash the sizes are equal.
        if (arg.size() == index.size() + 1)
            throw Bad{"station target " + Quote(text) + " has an empty child name"};
        // The child name stays in the argument, for the game's resolver to split.
        return {"station", std::string(arg)};
    }
    if (kind == "name") {
        if (arg.empty()) throw Bad{"name target needs an object name: name:OBJECT"};
        return {"name", std::string(arg)};
    }
    if (kind == "point") {
        for (auto p : kPoints)
            if (arg == p) return {"point", std::string(arg)};
        throw Bad{"unknown store point " + Quote(arg) + ": use start, desk, exit or bin"};
    }
    throw Bad{usage};
}

// The whole token has to match, so the operator needs spaces around it: `>=5` is unknown.
CompareOp ParseOp(std::string_view s) {
    static constexpr std::array<std::pair<std::string_view, CompareOp>, 7> ops = {{
        {"==", CompareOp::Equal},
        {"!=", CompareOp::NotEqual},
        {"<", CompareOp::Less},
        {"<=", CompareOp::LessEqual},
        {">", CompareOp::Greater},
        {">=", CompareOp::GreaterEqual},
        {"~", CompareOp::Near},
    }};
    for (auto& [text, op] : ops)
        if (s == text) return op;
    throw Bad{"unknown comparison " + Quote(s) + ": use ==, !=, <, <=, >, >= or ~"};
}

// Where the script is, for the checks of command order.
struct Progress {
    int firstFrameLine = 0;  // first command that ran game time
    int pausedLine = 0;      // the pause in effect, if any
    // In all three fields 0 means "none", which works because lines are counted from 1.
    int quitLine = 0;
};

// Click and show are absent because they act without stepping the world.
bool RunsFrames(CommandKind k) {
    return k == CommandKind::Wait || k == CommandKind::WalkTo || k == CommandKind::Tap ||
           k == CommandKind::Hold;
}

// Wait is absent on purpose: under a pause it is still allowed and moves the wall clock instead of
// running frames.
bool NeedsForeground(CommandKind k) {
    return k == CommandKind::WalkTo || k == CommandKind::Tap || k == CommandKind::Hold ||
           k == CommandKind::Click || k == CommandKind::Show;
}

// Tests the command against the state left by earlier ones and updates that state only afterwards.
// Updating first would make every pause look like a second pause.
void CheckOrder(const Command& c, Progress& p) {
    std::string name = CommandName(c.kind);
    if (p.quitLine && c.kind != CommandKind::Dump && c.kind != CommandKind::Expect)
        throw Bad{name + " after quit (line " + std::to_string(p.quitLine) +
                  "): only dump and expect may follow it"};
    if (c.kind == CommandKind::Set && p.firstFrameLine)
        throw Bad{"set must come before game time runs (line " + std::to_string(p.firstFrameLine) +
                  " ran it)"};
    if (NeedsForeground(c.kind) && p.pausedLine)
        throw Bad{name + " while the app is paused (line " + std::to_string(p.pausedLine) +
                  "); resume first"};
    if (c.kind == CommandKind::Pause && p.pausedLine)
        throw Bad{"pause while already paused (line " + std::to_string(p.pausedLine) + ")"};
    if (c.kind == CommandKind::Resume && !p.pausedLine) throw Bad{"resume without a pause"};

    // Only the first such line is kept, for the message about a late `set`. A wait under a pause
    // runs no frames and so does not count.
    if (RunsFrames(c.kind) && !p.firstFrameLine && !p.pausedLine) p.firstFrameLine = c.line;
    if (c.kind == CommandKind::Pause) p.pausedLine = c.line;
    if (c.kind == CommandKind::Resume) p.pausedLine = 0;
    if (c.kind == CommandKind::Quit) p.quitLine = c.line;
}

// Each branch checks the word count before it reads a word. Counts include the command word, so a
// command with two arguments has a count of 3.
Command ParseCommand(int lineNo, std::string_view text) {
    LineParser in(text, Split(text));
    Command c;
    c.line = lineNo;
    c.text = std::string(text);
    std::string_view verb = in.word(0);

    if (verb == "wait") {
        in.Arity(1, 1, "wait SECONDS");
        c.kind = CommandKind::Wait;
        c.seconds = in.Seconds(1, "wait time", true);
    } else if (verb == "stick") {
        // Tested before the arity check, which would refuse `stick off` for having one argument
        // instead of two.
        if (in.count() == 2 && in.word(1) == "off") {
            c.kind = CommandKind::StickOff;
        } else {
            in.Arity(2, 2, "stick X Y | stick off");
            c.kind = CommandKind::Stick;
            c.vector = {static_cast<float>(in.Number(1, "stick X")),
                        static_cast<float>(in.Number(2, "stick Y"))};
        }
    } else if (verb == "walk-to") {
        in.Arity(1, 2, "walk-to TARGET [TIMEOUT]");
        c.kind = CommandKind::WalkTo;
        c.target = ParseTarget(in.word(1));
        // A timeout of zero is refused here, although `wait 0` is accepted.
        c.seconds = in.count() == 3 ? in.Seconds(2, "walk-to timeout", false) : kDefaultWalkTimeout;
    } else if (verb == "tap") {
        // Either no coordinates or both; a lone X gets the usage message.
        if (in.count() != 1) in.Arity(2, 2, "tap [X Y]");
        c.kind = CommandKind::Tap;
        if (in.count() == 3) {
            c.hasPosition = true;
            c.vector = {static_cast<float>(in.Number(1, "tap X")),
                        static_cast<float>(in.Number(2, "tap Y"))};
        }
    } else if (verb == "hold") {
        // The time alone, or the time and both coordinates; `hold 1 200` is refused.
        if (in.count() != 2) in.Arity(3, 3, "hold SECONDS [X Y]");
        c.kind = CommandKind::Hold;
        c.seconds = in.Seconds(1, "hold time", false);
        if (in.count() == 4) {
            c.hasPosition = true;
            c.vector = {static_cast<float>(in.Number(2, "hold X")),
                        static_cast<float>(in.Number(3, "hold Y"))};
        }
    } else if (verb == "click") {
        c.kind = CommandKind::Click;
        if (in.count() < 2) throw Bad{"usage: click BUTTON"};
        // Starts after token 0, the command word, so the name may contain spaces.
        c.name = in.Rest(0, "button name");
    } else if (verb == "show") {
        in.Arity(1, 1, "show PANEL");
        c.kind = CommandKind::Show;
        c.name = std::string(in.word(1));
    } else if (verb == "pause" || verb == "resume" || verb == "quit") {
        in.Arity(0, 0, verb == "pause" ? "pause" : verb == "resume" ? "resume" : "quit");
        c.kind = verb == "pause"    ? CommandKind::Pause
                 : verb == "resume" ? CommandKind::Resume
                                    : CommandKind::Quit;
    } else if (verb == "ad") {
        in.Arity(1, 1, "ad reward|close|fail|unready");
        c.kind = CommandKind::Ad;
        std::string_view o = in.word(1);
        if (o != "reward" && o != "close" && o != "fail" && o != "unready")
            throw Bad{"unknown ad outcome " + Quote(o) + ": use reward, close, fail or unready"};
        c.name = std::string(o);
    } else if (verb == "appopen") {
        in.Arity(1, 2, "appopen fill|nofill|close [SECONDS] | appopen fail");
        c.kind = CommandKind::AppOpen;
        std::string_view o = in.word(1);
        if (o != "fill" && o != "nofill" && o != "close" && o != "fail")
            throw Bad{"unknown app-open outcome " + Quote(o) + ": use fill, nofill, close or fail"};
        // The arity check lets a second argument through for every outcome, so the one that takes
        // no time needs its own test.
        if (o == "fail" && in.count() == 3) throw Bad{"usage: appopen fail (no time)"};
        c.name = std::string(o);
        // Used when no time is given: 3 seconds for close, 1 for the others. The value set for
        // fail is passed along to the hook as well.
        c.seconds = o == "close" ? 3.0 : 1.0;
        if (in.count() == 3) c.seconds = in.Seconds(2, "app-open time", true);
    } else if (verb == "remote") {
        // Only a lower limit, because a quoted string may split into several words.
        if (in.count() < 3) throw Bad{"usage: remote KEY VALUE"};
        c.kind = CommandKind::Remote;
        c.name = std::string(in.word(1));
        c.value = in.Value(1, "remote value");
        // Arrays and objects parse as values but are refused here, since the hook is promised a
        // scalar.
        if (c.value.is_structured())
            throw Bad{"remote value must be true, false, null, a number or a string"};
        c.valueText = std::string(in.RawRest(1));
    } else if (verb == "set") {
        in.Arity(2, 2, "set KEY VALUE");
        c.kind = CommandKind::Set;
        c.name = std::string(in.word(1));
        // Kept as plain text and not judged here; the runner checks the key and value before the
        // run starts.
        c.valueText = std::string(in.word(2));
    } else if (verb == "upgrade") {
        in.Arity(1, 3, "upgrade KIND [STORE] [ads]");
        c.kind = CommandKind::Upgrade;
        c.name = std::string(in.word(1));
        // Index of the next unread word. For `upgrade KIND 2 ads` it goes from 2 to 3 after the
        // store and to 4 after the flag, which equals the count, so nothing is left over.
        std::size_t next = 2;
        // The store may be left out, so "ads" in its place is read as the flag.
        if (in.count() > next && in.word(next) != "ads") {
            const double store = in.Number(next, "upgrade store");
            // The range is tested first, so the cast to int cannot overflow. The comparison then
            // refuses fractions: 2.5 becomes 2, which differs.
            if (store < 0 || store > 1000 || store != static_cast<int>(store))
                throw Bad{"upgrade store must be a store number"};
            c.store = static_cast<int>(store);
            ++next;
        }
        if (in.count() > next) {
            if (in.word(next) != "ads") throw Bad{"usage: upgrade KIND [STORE] [ads]"};
            c.ads = true;
            ++next;
        }
        // Catches `upgrade KIND ads 2`, where the store comes after the flag.
        if (in.count() > next) throw Bad{"usage: upgrade KIND [STORE] [ads]"};
    } else if (verb == "dump") {
        if (in.count() < 2) throw Bad{"usage: dump FILE"};
        c.kind = CommandKind::Dump;
        c.name = in.Rest(0, "dump file");
    } else if (verb == "expect") {
        if (in.count() < 4) throw Bad{"usage: expect PATH OP VALUE"};
        c.kind = CommandKind::Expect;
        c.path = std::string(in.word(1));
        try {
            // Built only to check the syntax, as the constructor throws on a malformed pointer
            // such as `player/coins` with no leading slash. Finding it now spares the user a
            // failure halfway through a run.
            nlohmann::ordered_json::json_pointer check(c.path);
        } catch (const nlohmann::json::exception&) {
            throw Bad{"bad snapshot path " + Quote(c.path) +
                      ": a JSON pointer such as /player/coins"};
        }
        c.op = ParseOp(in.word(2));
        c.value = in.Value(2, "expected value");
        c.valueText = std::string(in.RawRest(2));
        // Includes `~`, which also needs a number; only == and != accept other types.
        bool ordered = c.op != CompareOp::Equal && c.op != CompareOp::NotEqual;
        if (ordered && !c.value.is_number())
            throw Bad{std::string("comparison ") + CompareOpText(c.op) + " needs a number, not " +
                      c.valueText};
    } else {
        throw Bad{"unknown command " + Quote(verb) +
                  " (commands: wait, stick, walk-to, tap, hold, click, show, pause, resume, quit, "
                  "ad, appopen, remote, set, upgrade, dump, expect)"};
    }
    return c;
}

}  // namespace

// Gives the word a script uses for the kind. With no default case, compilers can warn when a new
// kind is left out.
const char* CommandName(CommandKind kind) {
    switch (kind) {
        case CommandKind::Wait:
            return "wait";
        case CommandKind::Stick:
            return "stick";
        case CommandKind::StickOff:
            return "stick off";
        case CommandKind::WalkTo:
            return "walk-to";
        case CommandKind::Tap:
            return "tap";
        case CommandKind::Hold:
            return "hold";
        case CommandKind::Click:
            return "click";
        case CommandKind::Show:
            return "show";
        case CommandKind::Pause:
            return "pause";
        case CommandKind::Resume:
            return "resume";
        case CommandKind::Quit:
            return "quit";
        case CommandKind::Ad:
            return "ad";
        case CommandKind::AppOpen:
            return "appopen";
        case CommandKind::Remote:
            return "remote";
        case CommandKind::Set:
            return "set";
        case CommandKind::Upgrade:
            return "upgrade";
        case CommandKind::Dump:
            return "dump";
        case CommandKind::Expect:
            return "expect";
    }
    return "?";
}

// The reverse of ParseOp's table; the two must agree, or messages would show an operator the
// script did not use.
const char* CompareOpText(CompareOp op) {
    switch (op) {
        case CompareOp::Equal:
            return "==";
        case CompareOp::NotEqual:
            return "!=";
        case CompareOp::Less:
            return "<";
        case CompareOp::LessEqual:
            return "<=";
        case CompareOp::Greater:
            return ">";
        case CompareOp::GreaterEqual:
            return ">=";
        case CompareOp::Near:
            return "~";
    }
    return "?";
}

// from_chars ignores the locale, so the decimal separator is a point on every machine. It takes no
// leading plus sign or spaces.
std::optional<double> ParseNumber(std::string_view text) {
    if (text.empty()) return std::nullopt;
    double v = 0;
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // The whole text must be used, which refuses "1.5x". "inf" and "nan" do parse, so the finite
    // test is what keeps them out.
    if (ec != std::errc() || p != text.data() + text.size() || !std::isfinite(v))
        return std::nullopt;
    return v;
}

// The tests go from strict to loose: literals, JSON, numbers, and last a bare word as a string. To
// get the string "true" a script must therefore quote it.
std::optional<nlohmann::ordered_json> ParseValue(std::string_view text, std::string* error) {
    auto fail = [&](std::string message) -> std::optional<nlohmann::ordered_json> {
        if (error) *error = std::move(message);
        return std::nullopt;
    };
    text = Trim(text);
    if (text.empty()) return fail("empty value");
    if (text == "true") return nlohmann::ordered_json(true);
    if (text == "false") return nlohmann::ordered_json(false);
    if (text == "null") return nlohmann::ordered_json(nullptr);
    if (text.front() == '"' || text.front() == '[' || text.front() == '{') {
        // With exceptions turned off, a syntax error comes back as a discarded value.
        auto v = nlohmann::ordered_json::parse(text, nullptr, false);
        if (v.is_discarded()) return fail(std::string(text) + " is not well-formed JSON");
        return v;
    }
    if (StartsLikeNumber(text)) {
        auto n = ParseNumber(text);
        if (!n) return fail(Quote(text) + " is not a number");
        // Stored as a double even for whole numbers, whereas numbers inside an array or object
        // keep the type the JSON parser gives them.
        return nlohmann::ordered_json(*n);
    }
    if (Split(text).size() != 1) return fail(Quote(text) + " has spaces: quote it");
    return nlohmann::ordered_json(std::string(text));
}

// Stops at the first error and returns it alone, dropping the commands already read. Empty text
// gives a script with no commands.
std::variant<Script, ParseError> ParseScript(std::string_view text) {
    Script script;
    Progress progress;
    int lineNo = 0;
    std::size_t pos = 0;
    while (pos < text.size()) {
        // Counted before blank and comment lines are skipped, so the number matches what an editor
        // shows.
        ++lineNo;
        std::size_t nl = text.find('\n', pos);
        // The last line may lack a newline.
        if (nl == std::string_view::npos) nl = text.size();
        // The comment goes first, so that spaces left in front of the # are trimmed too.
        std::string_view line = Trim(StripComment(text.substr(pos, nl - pos)));
        pos = nl + 1;
        if (line.empty()) continue;
        try {
            Command c = ParseCommand(lineNo, line);
            // Comes after parsing, so a malformed command is reported as such even when it is also
            // out of place.
            CheckOrder(c, progress);
            script.commands.push_back(std::move(c));
        } catch (const Bad& bad) {
            return ParseError{lineNo, bad.message};
        }
    }
    return script;
}

}  // namespace headless
