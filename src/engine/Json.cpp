/*
 * Turns JSON text into a DOM under size and depth limits, prints numbers and DOM values as text,
 * and keeps the books for reads that carry on past bad values. Parsing goes from Parse through
 * ParseJson, which feeds parser events to LimitedBuilder and hands the result over only on
 * success. During a read, PathScope objects push and pop the current member path in a per-thread
 * ReadState, and Problem turns that path into a message. Whether Problem throws or records depends
 * on a ReadScope being alive, and Report has to run before that scope ends. The glm functions at
 * the end are the stricter route, where a missing component throws.
 */
#include "engine/Json.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <memory>
#include <unordered_map>

#include "engine/Log.h"

namespace engine {
namespace {

using Json = nlohmann::ordered_json;

// Builds the document from parse events, refusing nesting past the limit. The
// library's own builder looks up every new member among the earlier ones,
// which is quadratic in the members of one object; this one indexes large
// objects instead.
class LimitedBuilder : public nlohmann::json_sax<Json> {
  public:
    LimitedBuilder(Json& root, int maxDepth) : root_(root), maxDepth_(maxDepth) {}

    // A handler that returns false stops the parse. Place returns the address of the stored value,
    // so scalars go on; the refusals come from Open and parse_error.
    bool null() override { return Place(nullptr) != nullptr; }
    bool boolean(bool v) override { return Place(v) != nullptr; }
    bool number_integer(number_integer_t v) override { return Place(v) != nullptr; }
    bool number_unsigned(number_unsigned_t v) override { return Place(v) != nullptr; }
    bool number_float(number_float_t v, const string_t&) override { return Place(v) != nullptr; }
    bool string(string_t& v) override { return Place(std::move(v)) != nullptr; }
    bool binary(binary_t& v) override { return Place(Json::binary(std::move(v))) != nullptr; }
    bool start_object(std::size_t) override { return Open(Json::object()); }
    bool end_object() override { return Close(); }
    bool start_array(std::size_t) override { return Open(Json::array()); }
    bool end_array() override { return Close(); }
    // Finds or creates the slot for the coming value and leaves it in f.member, where Place picks
    // it up. A repeated name reuses its first slot: {"a":1,"b":2,"a":3} gives a=3, b=2, with a
    // still in front.
    bool key(string_t& k) override {
        Frame& f = stack_.back();
        // The plain vector underneath: its operator[] and emplace_back skip the map's
        // own linear lookup.
        auto& members =
            static_cast<Json::object_t::Container&>(f.value->get_ref<Json::object_t&>());
        // Up to 16 members a linear scan does. The 17th key finds 16 members present and builds
        // the index, which later keys of this object then extend.
        constexpr std::size_t kIndexFrom = 16;
        if (!f.index && members.size() >= kIndexFrom) {
            // Maps names to positions, not addresses, since growth of the member vector moves its
            // elements.
            f.index = std::make_unique<std::unordered_map<std::string, std::size_t>>();
            for (std::size_t i = 0; i < members.size(); ++i) f.index->emplace(members[i].first, i);
        }
        std::size_t found = members.size();
        if (f.index) {
            if (auto it = f.index->find(k); it != f.index->end()) found = it->second;
        } else {
            for (std::size_t i = 0; i < members.size(); ++i)
                if (members[i].first == k) found = i;
        }
        if (found == members.size()) {
            // The index copies the name here, before the next statement moves it away.
            if (f.index) f.index->emplace(k, members.size());
            // The null only fills the slot until the value's own event arrives.
            members.emplace_back(std::move(k), nullptr);
        }
        // Taken after any emplace_back, which could have moved the members. It stays valid while
        // the value is built, because this object gets no new key until a nested container has
        // closed.
        f.member = &members[found].second;
        return true;
    }
    bool parse_error(std::size_t, const std::string&,
                     const nlohmann::detail::exception& e) override {
        problem = "malformed JSON: " + json_detail::Clean(e.what());
        return false;
    }

    std::string problem;

  private:
    // One container still open. The value pointer aims into the parent's storage, which doesn't
    // grow while the child is open, so it holds until Close.
    struct Frame {
        Json* value = nullptr;
        Json* member = nullptr;  // where the next value of an object goes
        std::unique_ptr<std::unordered_map<std::string, std::size_t>> index;
    };

    // Stores v where the document stands now: as the root when nothing is open, at the end of an
    // open array, or in the slot that key chose. The returned address is what Open pushes as the
    // new container.
    Json* Place(Json v) {
        if (stack_.empty()) {
            root_ = std::move(v);
            return &root_;
        }
        Frame& f = stack_.back();
        if (f.value->is_array()) {
            f.value->get_ref<Json::array_t&>().push_back(std::move(v));
            return &f.value->back();
        }
        *f.member = std::move(v);
        return f.member;
    }
    bool Open(Json empty) {
        // Tested before anything is placed. With a limit of 2, [[1]] passes and [[[1]]] is refused
        // at its third bracket; scalars add no depth.
        if (static_cast<int>(stack_.size()) >= maxDepth_) {
            problem = "nested deeper than " + std::to_string(maxDepth_) + " levels";
            return false;
        }
        Json* at = Place(std::move(empty));
        stack_.push_back(Frame{at, nullptr, nullptr});
        return true;
    }
    bool Close() {
        stack_.pop_back();
        return true;
    }

    Json& root_;
    int maxDepth_;
    std::vector<Frame> stack_;
};

// The name is kept as a bare pointer, so the string given to a PathScope must outlive that scope.
struct PathPart {
    const char* name;  // null for an index
    std::size_t index;
};

// Here collecting counts the live ReadScopes, count is the number of problems met, and shown holds
// the text of the first few.
struct ReadState {
    std::vector<PathPart> path;
    int collecting = 0;
    std::size_t count = 0;
    std::vector<std::string> shown;
};

// One state per thread, so reads running on different threads don't mix their paths or problems.
ReadState& Reading() {
    thread_local ReadState state;
    return state;
}

// Joins names with dots and puts indexes in brackets: "stations", 2, "speed" becomes
// stations[2].speed. A leading name gets no dot.
std::string PathText(const std::vector<PathPart>& path) {
    std::string out;
    for (const PathPart& p : path) {
        if (p.name) {
            if (!out.empty()) out += '.';
            out += p.name;
        } else {
            out += '[' + std::to_string(p.index) + ']';
        }
    }
    return out;
}

}  // namespace

bool ParseJson(std::string_view text, nlohmann::ordered_json& out, std::string& problem,
               const JsonLimits& limits) {
    if (text.size() > limits.maxBytes) {
        problem = "is larger than " + std::to_string(limits.maxBytes) + " bytes";
        return false;
    }
    // Built in a local, so a document that fails halfway leaves out as it was.
    Json root;
    LimitedBuilder builder(root, limits.maxDepth);
    bool ok = false;
    try {
        ok = Json::sax_parse(text.begin(), text.end(), &builder);
    } catch (const std::exception& e) {
        builder.problem = "malformed JSON: " + json_detail::Clean(e.what());
    }
    if (!ok) {
        // The builder's own text tells a depth refusal from a syntax error; the plain wording
        // covers a stop without one.
        problem = builder.problem.empty() ? "malformed JSON" : builder.problem;
        return false;
    }
    out = std::move(root);
    return true;
}

// Goes through text: 0.1f widened directly would print as 0.10000000149011612, but its shortest
// form "0.1" read as a double prints as 0.1. Infinities and NaN pass through unchanged.
double JsonFloat(float value) {
    if (!std::isfinite(value)) return value;
    char buf[32];
    auto written = std::to_chars(buf, buf + sizeof buf, value);
    double shortest = value;
    std::from_chars(buf, written.ptr, shortest);
    return shortest;
}

std::vector<double> JsonOut(const std::vector<float>& values) {
    std::vector<double> out;
    out.reserve(values.size());
    for (float v : values) out.push_back(JsonFloat(v));
    return out;
}

namespace json_detail {

namespace {

// The DOM's number form: the digits `text` holds (a to_chars form), placed
// as decimals when the point falls within 15 digits (whole values end in
// ".0") and as d.ddde+XX otherwise.
void AppendDigits(std::string& out, std::string_view text) {
    if (!text.empty() && text[0] == '-') {
        out += '-';
        text.remove_prefix(1);
    }
    // The plain to_chars form may have no exponent; then e is the text's end and exp10 stays 0.
    const std::size_t e = std::min(text.find('e'), text.size());
    int exp10 = 0;
    if (e < text.size()) {
        const char* from = text.data() + e + 1;
        // std::from_chars doesn't accept a leading plus sign, so "e+01" needs it skipped.
        if (*from == '+') ++from;
        std::from_chars(from, text.data() + text.size(), exp10);
    }
    char digits[48];
    int len = 0;
    int point = 0;  // digits before the point, so far
    bool seenPoint = false;
    for (std::size_t i = 0; i < e; ++i) {
        const char c = text[i];
        if (c == '.') {
            seenPoint = true;
            continue;
        }
        // Leading zeros are never stored. For "0.05" the first zero is skipped, the second takes
        // point to -1, and the 5 is the only digit kept.
        if (len == 0 && c == '0') {
            if (seenPoint) --point;  // a leading zero after the point moves it left
            continue;
        }
        if (len < static_cast<int>(sizeof digits)) digits[len++] = c;
        if (!seenPoint) ++point;
    }
    while (len > 0 && digits[len - 1] == '0') --len;
    // Only zeros were found. A minus sign is already written, so negative zero comes out as
    // "-0.0".
    if (len == 0) {
        out += "0.0";
        return;
    }
    const int n = point + exp10;  // where the point falls after the first digit
    // n counts the digits before the point. 1.2e+03 has digits 12 and n = 4, giving 1200.0;
    // 1.25e+01 has n = 2, giving 12.5; 1e-03 has n = -2, giving 0.001. 1e-05 has n = -4 and 1e+15
    // has n = 16, so both keep an exponent.
    constexpr int kMaxExp = 15, kMinExp = -4;
    const std::string_view d(digits, static_cast<std::size_t>(len));
    if (len <= n && n <= kMaxExp) {
        out += d;
        out.append(static_cast<std::size_t>(n - len), '0');
        out += ".0";
    } else if (0 < n && n <= kMaxExp) {
        out += d.substr(0, static_cast<std::size_t>(n));
        out += '.';
        out += d.substr(static_cast<std::size_t>(n));
    } else if (kMinExp < n && n <= 0) {
        out += "0.";
        out.append(static_cast<std::size_t>(-n), '0');
        out += d;
    } else {
        out += d[0];
        if (len > 1) {
            out += '.';
            out += d.substr(1);
        }
        out += 'e';
        const int x = n - 1;
        out += x < 0 ? '-' : '+';
        const int ax = x < 0 ? -x : x;
        // Exponents have at least two digits, as in 1e-05.
        if (ax < 10) out += '0';
        AppendWhole(out, static_cast<long long>(ax));
    }
}

}  // namespace

// A float is written as the double JsonFloat makes of it, whose digits are
// the float's shortest form (to_chars' plain form: whole values up to a few
// digits longer than their scientific form are printed in full).
void AppendNumber(std::string& out, float value) {
    if (!std::isfinite(value)) {
        out += "null";
        return;
    }
    // Below 2^24 a whole float's shortest form is its integer: most stored
    // values (prices, piles, positions on the grid) take this way.
    if (std::fabs(value) < 16777216.f && value == std::trunc(value)) {
        // signbit also catches -0.0f, which a comparison with zero would miss.
        if (std::signbit(value)) out += '-';
        AppendWhole(out, static_cast<long long>(std::fabs(value)));
        out += ".0";
        return;
    }
    char buf[64];
    AppendDigits(out, std::string_view(buf, std::to_chars(buf, buf + sizeof buf, value).ptr));
}
void AppendNumber(std::string& out, double value) {
    if (!std::isfinite(value)) {
        out += "null";
        return;
    }
    char buf[64];
    // Scientific form is asked for because the plain one can spell out large whole doubles with
    // more digits than the shortest form has. AppendDigits then picks the layout.
    const auto end = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific).ptr;
    AppendDigits(out, std::string_view(buf, end));
}

void AppendWhole(std::string& out, long long value) {
    // The longest 64-bit value takes 20 characters, sign included, and no terminator is needed.
    char buf[24];
    out.append(buf, std::to_chars(buf, buf + sizeof buf, value).ptr);
}
void AppendWhole(std::string& out, unsigned long long value) {
    char buf[24];
    out.append(buf, std::to_chars(buf, buf + sizeof buf, value).ptr);
}

void AppendDom(std::string& out, const nlohmann::ordered_json& j) {
    out += Dump(j);
}

std::string Clean(const char* message) {
    std::string_view m(message);
    if (m.starts_with("[json.exception.")) {
        auto end = m.find("] ");
        if (end != std::string_view::npos) m.remove_prefix(end + 2);
    }
    return std::string(m);
}

// Throws without a path. When the throw comes from a custom from_json inside ReadValue, it is
// caught there and passed to Problem, which adds the current path.
void RequireObject(const nlohmann::ordered_json& j) {
    if (!j.is_object()) throw FieldError(std::string("expected an object, found ") + j.type_name());
}

std::string Dump(const nlohmann::ordered_json& j) {
    try {
        return j.dump();
    } catch (const nlohmann::ordered_json::exception& e) {
        // Only bad UTF-8 in a string can get here; keep the rest of the document.
        Log::Error("JSON write: " + Clean(e.what()) + "; invalid bytes replaced");
        // Same compact layout as the first try, with the replacement character standing in for
        // invalid bytes.
        return j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    }
}

bool Parse(std::string_view text, nlohmann::ordered_json& out, std::string_view what) {
    std::string problem;
    if (ParseJson(text, out, problem)) return true;
    Log::Error("Cannot read " + std::string(what) + ": " + problem);
    return false;
}

PathScope::PathScope(const char* name) {
    Reading().path.push_back(PathPart{name, 0});
}
PathScope::PathScope(std::size_t index) {
    Reading().path.push_back(PathPart{nullptr, index});
}
// Runs during unwinding too, so a throw in the middle of a nested value still leaves the path
// balanced.
PathScope::~PathScope() {
    Reading().path.pop_back();
}

void Problem(std::string problem) {
    ReadState& r = Reading();
    if (r.collecting == 0) throw FieldError(PathText(r.path), std::move(problem));
    constexpr std::size_t kShown = 5;
    // Each problem is counted but only five are stored: seven bad values show five and end with
    // "and 2 more".
    if (r.count++ < kShown) r.shown.push_back(PathText(r.path) + " (" + problem + ")");
}

ReadScope::ReadScope() {
    ReadState& r = Reading();
    // Only the outermost scope clears the lists, so a read nested in another adds its problems to
    // the outer one.
    if (r.collecting++ == 0) {
        r.count = 0;
        r.shown.clear();
    }
}
ReadScope::~ReadScope() {
    --Reading().collecting;
}

void ReadScope::Report(std::string_view what) const {
    const ReadState& r = Reading();
    // A nested scope stays silent here, leaving a single warning to the outermost one.
    if (r.collecting != 1 || r.count == 0) return;
    std::string text = std::string(what) + ": " + std::to_string(r.count) +
                       (r.count == 1 ? " value" : " values") +
                       " could not be read and keep their defaults: ";
    for (std::size_t i = 0; i < r.shown.size(); ++i) text += (i ? "; " : "") + r.shown[i];
    if (r.count > r.shown.size())
        text += "; and " + std::to_string(r.count - r.shown.size()) + " more";
    Log::Warning(text);
}

// Takes any JSON number as a whole one, cutting the fraction before the range test: 2.9 reads as
// 2, and 255.9 still fits a limit of 255. On false, out may hold a rejected value, so the caller
// has to set its own fallback.
bool ReadWhole(const nlohmann::ordered_json& j, long double lo, long double hi, long double& out) {
    // Must come before the integer test, which the library also answers with true for unsigned
    // numbers; values above the signed range need the unsigned read.
    if (j.is_number_unsigned()) {
        out = static_cast<long double>(j.get<std::uint64_t>());
    } else if (j.is_number_integer()) {
        out = static_cast<long double>(j.get<std::int64_t>());
    } else if (j.is_number_float()) {
        const double d = j.get<double>();
        out = std::isfinite(d) ? std::trunc(static_cast<long double>(d)) : hi + 1;
    } else {
        Problem(std::string("type must be number, but is ") + j.type_name());
        return false;
    }
    if (out < lo || out > hi) {
        Problem(j.dump() + " is out of range");
        return false;
    }
    return true;
}

void ReadComponents(const nlohmann::ordered_json& j, float* out, const float* fallback,
                    const char* const* names, int count) {
    // Treats out and fallback as count consecutive floats, with names[i] belonging to out[i], so
    // the names must follow the memory order. A missing name leaves out[i] alone; ReadValue relies
    // on this by filling it with the fallback first.
    for (int i = 0; i < count; ++i) {
        auto it = j.find(names[i]);
        if (it == j.end()) continue;
        PathScope at(names[i]);
        ReadValue(*it, out[i], fallback[i]);
    }
}

void ReportReadError(std::string_view what, const char* problem) {
    Log::Error("Cannot read " + std::string(what) + ": " + Clean(problem));
}

}  // namespace json_detail
}  // namespace engine

namespace glm {
namespace {

float Component(const nlohmann::ordered_json& j, const char* name) {
    engine::json_detail::RequireObject(j);
    auto it = j.find(name);
    if (it == j.end()) throw engine::json_detail::FieldError(std::string("missing member ") + name);
    // The library would convert true to 1 for a float, so booleans are turned away by hand.
    if (it->is_boolean())
        throw engine::json_detail::FieldError(name, "type must be number, but is boolean");
    try {
        return it->get<float>();
    } catch (const nlohmann::ordered_json::exception& e) {
        throw engine::json_detail::FieldError(name, engine::json_detail::Clean(e.what()));
    }
}

}  // namespace

void to_json(nlohmann::ordered_json& j, const vec3& v) {
    // JsonFloat keeps the DOM's digits equal to those WriteValue streams for the same vector.
    j = nlohmann::ordered_json{{"x", engine::JsonFloat(v.x)},
                               {"y", engine::JsonFloat(v.y)},
                               {"z", engine::JsonFloat(v.z)}};
}

void from_json(const nlohmann::ordered_json& j, vec3& v) {
    // Filled apart from v, so a component that throws leaves v unchanged.
    vec3 read;
    read.x = Component(j, "x");
    read.y = Component(j, "y");
    read.z = Component(j, "z");
    v = read;
}

void to_json(nlohmann::ordered_json& j, const quat& q) {
    j = nlohmann::ordered_json{{"x", engine::JsonFloat(q.x)},
                               {"y", engine::JsonFloat(q.y)},
                               {"z", engine::JsonFloat(q.z)},
                               {"w", engine::JsonFloat(q.w)}};
}

// All four components are required here, unlike in ReadValue, which handles quat itself and lets
// missing ones keep the fallback.
void from_json(const nlohmann::ordered_json& j, quat& q) {
    quat read;
    read.x = Component(j, "x");
    read.y = Component(j, "y");
    read.z = Component(j, "z");
    read.w = Component(j, "w");
    q = read;
}

}  // namespace glm
