#pragma once
// The JSON serializer, and the one reader for every outside file. Records
// declare their fields once, in order, with ENGINE_JSON_FIELDS inside the
// struct; that one list drives both writing and reading, so the two cannot
// drift:
//
//   struct Station {
//       int id = 0;
//       float speed = 1.5f;
//       glm::vec3 spot{};
//       ENGINE_JSON_FIELDS(Station, id, speed, spot)
//   };
//
// Writing emits the members in declaration order, compact, streamed into a
// string without a DOM (the text the DOM would print). Reading takes
// members by name, one by one: a missing (or null) member keeps the field's
// default, unknown members are ignored, and a member of the wrong type or out
// of its type's range keeps its default too (in vectors, element by element);
// one warning per read lists what was not taken. Only text that is not JSON,
// exceeds the limits below, or is not an object where a record is read fails
// the read. float fields are written as the shortest decimal that reads back
// as the same float (0.1f -> 0.1); a float outside a record field goes
// through JsonFloat. Non-finite floats are written as null.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

// What an outside text may be: documents nested deeper or longer than this are
// refused before anything is built from them.
struct JsonLimits {
    std::size_t maxBytes = 16u << 20;
    int maxDepth = 64;
};

// Parses `text` within `limits`. On failure sets `problem` and logs nothing,
// so workers may call it. Linear in the text, even for objects with many
// members (the last of duplicate members wins).
bool ParseJson(std::string_view text, nlohmann::ordered_json& out, std::string& problem,
               const JsonLimits& limits = {});

// The double nearest the shortest decimal form of `value`, so that writing it
// prints that short form.
double JsonFloat(float value);

// What a field turns into before it becomes JSON: floats are shortened,
// everything else is passed on unchanged.
template <class T>
const T& JsonOut(const T& value) {
    return value;
}
inline double JsonOut(float value) {
    return JsonFloat(value);
}
std::vector<double> JsonOut(const std::vector<float>& values);

namespace json_detail {

// Carries the member path ("inner.speed: ...") up through nested records.
struct FieldError : std::runtime_error {
    FieldError(std::string path, std::string problem)
        : std::runtime_error(path.empty() ? problem : path + ": " + problem),
          path(std::move(path)),
          problem(std::move(problem)) {}
    explicit FieldError(std::string problem) : FieldError(std::string(), std::move(problem)) {}
    std::string path;
    std::string problem;
};

// The library's message without its "[json.exception.x.n] " tag.
std::string Clean(const char* message);
void RequireObject(const nlohmann::ordered_json& j);
std::string Dump(const nlohmann::ordered_json& j);
// ParseJson, logging one error naming `what` on failure.
bool Parse(std::string_view text, nlohmann::ordered_json& out, std::string_view what);
void ReportReadError(std::string_view what, const char* problem);

// The member path being read, for messages (per thread).
class PathScope {
  public:
    explicit PathScope(const char* name);
    explicit PathScope(std::size_t index);
    ~PathScope();
    PathScope(const PathScope&) = delete;
    PathScope& operator=(const PathScope&) = delete;
};
// A value that keeps its default: kept for the read's one warning (or thrown
// as a FieldError when no read is collecting, as for a plain get<T>()).
void Problem(std::string problem);
// Collects the problems of one read on this thread.
class ReadScope {
  public:
    ReadScope();
    ~ReadScope();
    ReadScope(const ReadScope&) = delete;
    ReadScope& operator=(const ReadScope&) = delete;
    // One warning naming `what` and the values that kept their defaults.
    void Report(std::string_view what) const;
};

template <class T>
struct IsVector : std::false_type {};
template <class U, class A>
struct IsVector<std::vector<U, A>> : std::bool_constant<!std::is_same_v<U, bool>> {};

template <class T>
concept Record = requires {
    typename T::EngineJsonRecord;
};

template <class T>
concept CustomFrom = requires(const nlohmann::ordered_json& j, T& t) {
    from_json(j, t);
};

bool ReadWhole(const nlohmann::ordered_json& j, long double lo, long double hi, long double& out);
void ReadComponents(const nlohmann::ordered_json& j, float* out, const float* fallback,
                    const char* const* names, int count);

// Reads `j` into `out`; a value that cannot be taken leaves `fallback` there.
template <class T>
void ReadValue(const nlohmann::ordered_json& j, T& out, const T& fallback) {
    if constexpr (std::is_same_v<T, bool>) {
        if (j.is_boolean())
            out = j.get<bool>();
        else
            out = fallback, Problem(std::string("type must be boolean, but is ") + j.type_name());
    } else if constexpr (std::is_integral_v<T> || (std::is_enum_v<T> && !CustomFrom<T>)) {
        using Whole = std::conditional_t<std::is_enum_v<T>, std::underlying_type<T>,
                                         std::type_identity<T>>::type;
        long double v = 0;
        if (ReadWhole(j, static_cast<long double>(std::numeric_limits<Whole>::lowest()),
                      static_cast<long double>(std::numeric_limits<Whole>::max()), v))
            out = static_cast<T>(static_cast<Whole>(v));
        else
            out = fallback;
    } else if constexpr (std::is_floating_point_v<T>) {
        if (j.is_number() && !j.is_boolean()) {
            const double d = j.get<double>();
            if (d >= static_cast<double>(std::numeric_limits<T>::lowest()) &&
                d <= static_cast<double>(std::numeric_limits<T>::max()))
                out = static_cast<T>(d);
            else
                out = fallback, Problem(j.dump() + " is out of range");
        } else {
            out = fallback;
            if (!j.is_null()) Problem(std::string("type must be number, but is ") + j.type_name());
        }
    } else if constexpr (IsVector<T>::value) {
        if (!j.is_array()) {
            out = fallback;
            Problem(std::string("type must be array, but is ") + j.type_name());
            return;
        }
        using U = typename T::value_type;
        const U element{};
        out.clear();
        out.resize(j.size());
        for (std::size_t i = 0; i < j.size(); ++i) {
            PathScope at(i);
            ReadValue(j[i], out[i], element);
        }
    } else if constexpr (std::is_same_v<T, glm::vec3> || std::is_same_v<T, glm::quat>) {
        static constexpr const char* kNames[] = {"x", "y", "z", "w"};
        if (!j.is_object()) {
            out = fallback;
            Problem(std::string("type must be object, but is ") + j.type_name());
            return;
        }
        T read = fallback;
        ReadComponents(j, &read.x, &fallback.x, kNames, static_cast<int>(T::length()));
        out = read;
    } else if constexpr (Record<T>) {
        if (!j.is_object()) {
            out = fallback;
            Problem(std::string("type must be object, but is ") + j.type_name());
            return;
        }
        out = T{};
        EngineJsonReadMembers(j, out);
    } else {
        try {
            T read = j.get<T>();
            out = std::move(read);
        } catch (const FieldError& e) {
            out = fallback;
            Problem(e.what());
        } catch (const std::exception& e) {
            out = fallback;
            Problem(Clean(e.what()));
        }
    }
}

template <class T>
void Read(const nlohmann::ordered_json& j, const char* name, T& out, const T& fallback) {
    auto it = j.find(name);
    if (it == j.end() || it->is_null()) {
        out = fallback;
        return;
    }
    PathScope at(name);
    ReadValue(*it, out, fallback);
}

}  // namespace json_detail

namespace json_detail {

template <class T>
concept CustomTo = requires(nlohmann::ordered_json& j, const T& t) {
    to_json(j, t);
};

// Appends the number as the DOM writer prints it (shortest digits, ".0" on
// whole values, null when not finite).
void AppendNumber(std::string& out, float value);
void AppendNumber(std::string& out, double value);
void AppendWhole(std::string& out, long long value);
void AppendWhole(std::string& out, unsigned long long value);
// Anything the streaming writer has no form for goes through the DOM.
void AppendDom(std::string& out, const nlohmann::ordered_json& j);

// Appends `value`'s text without building a DOM for it.
template <class T>
void WriteValue(std::string& out, const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
        out += value ? "true" : "false";
    } else if constexpr (std::is_integral_v<T>) {
        if constexpr (std::is_signed_v<T>)
            AppendWhole(out, static_cast<long long>(value));
        else
            AppendWhole(out, static_cast<unsigned long long>(value));
    } else if constexpr (std::is_enum_v<T> && !CustomTo<T>) {
        WriteValue(out, static_cast<std::underlying_type_t<T>>(value));
    } else if constexpr (std::is_same_v<T, float> || std::is_same_v<T, double>) {
        AppendNumber(out, value);
    } else if constexpr (IsVector<T>::value) {
        out += '[';
        for (std::size_t i = 0; i < value.size(); ++i) {
            if (i) out += ',';
            WriteValue(out, value[i]);
        }
        out += ']';
    } else if constexpr (std::is_same_v<T, glm::vec3> || std::is_same_v<T, glm::quat>) {
        static constexpr const char* kKeys[] = {"{\"x\":", ",\"y\":", ",\"z\":", ",\"w\":"};
        for (int i = 0; i < static_cast<int>(T::length()); ++i) {
            out += kKeys[i];
            AppendNumber(out, (&value.x)[i]);
        }
        out += '}';
    } else if constexpr (Record<T>) {
        EngineJsonWriteMembers(out, value);
    } else {
        AppendDom(out, nlohmann::ordered_json(JsonOut(value)));
    }
}

// `"name":value`, after a ',' unless it is the record's first member.
template <std::size_t N, class T>
void WriteMember(std::string& out, bool& first, const char (&quotedName)[N], const T& value) {
    out += first ? '{' : ',';
    first = false;
    out.append(quotedName, N - 1);
    WriteValue(out, value);
}

}  // namespace json_detail

// Compact text of `value` into `out` (replaced; its storage is reused, so a
// writer that keeps its buffer allocates nothing once it is large enough).
// The text is the one the DOM would print.
template <class T>
void ToJson(const T& value, std::string& out) {
    out.clear();
    json_detail::WriteValue(out, value);
}

// Compact text of `value`.
template <class T>
std::string ToJson(const T& value) {
    std::string out;
    ToJson(value, out);
    return out;
}

// Reads `j` into `out`, value by value (see the top of this file). Fails,
// after one error naming `what` and leaving `out` untouched, only when a
// record is read from something that is not an object.
template <class T>
bool FromJsonValue(const nlohmann::ordered_json& j, T& out, std::string_view what) {
    if constexpr (json_detail::Record<T>) {
        if (!j.is_object()) {
            json_detail::ReportReadError(
                what, (std::string("expected an object, found ") + j.type_name()).c_str());
            return false;
        }
    }
    try {
        json_detail::ReadScope scope;
        T read{};
        const T fallback{};
        json_detail::ReadValue(j, read, fallback);
        scope.Report(what);
        out = std::move(read);
        return true;
    } catch (const std::exception& e) {
        json_detail::ReportReadError(what, e.what());
        return false;
    }
}

// Parses `text` (within the default JsonLimits) into `out` as FromJsonValue
// does. On text that is not JSON, or past the limits, logs one error naming
// `what` and leaves `out` untouched.
template <class T>
bool FromJson(std::string_view text, T& out, std::string_view what) {
    nlohmann::ordered_json j;
    if (!json_detail::Parse(text, j, what)) return false;
    return FromJsonValue(j, out, what);
}

}  // namespace engine

// In namespace glm so that lookup by argument finds them.
namespace glm {
void to_json(nlohmann::ordered_json& j, const vec3& v);
void from_json(const nlohmann::ordered_json& j, vec3& v);
void to_json(nlohmann::ordered_json& j, const quat& q);
void from_json(const nlohmann::ordered_json& j, quat& q);
}  // namespace glm

#define ENGINE_JSON_TO(v1) nlohmann_json_j[#v1] = ::engine::JsonOut(nlohmann_json_t.v1);
#define ENGINE_JSON_WRITE(v1) \
    ::engine::json_detail::WriteMember(engine_json_out, engine_json_first, "\"" #v1 "\":", \
                                       nlohmann_json_t.v1);
#define ENGINE_JSON_FROM(v1)                                              \
    ::engine::json_detail::Read(nlohmann_json_j, #v1, nlohmann_json_t.v1, \
                                nlohmann_json_default_obj.v1);

// Declares the record's fields for JSON; use inside the struct, listing every
// stored field in declaration order.
#define ENGINE_JSON_FIELDS(Type, ...)                                                             \
    friend void to_json(nlohmann::ordered_json& nlohmann_json_j, const Type& nlohmann_json_t) {   \
        nlohmann_json_j = nlohmann::ordered_json::object();                                       \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(ENGINE_JSON_TO, __VA_ARGS__))                    \
    }                                                                                             \
    friend void EngineJsonWriteMembers(std::string& engine_json_out,                              \
                                       const Type& nlohmann_json_t) {                             \
        bool engine_json_first = true;                                                            \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(ENGINE_JSON_WRITE, __VA_ARGS__))                 \
        engine_json_out += engine_json_first ? "{}" : "}";                                        \
    }                                                                                             \
    using EngineJsonRecord = Type;                                                                \
    friend void EngineJsonReadMembers(const nlohmann::ordered_json& nlohmann_json_j,              \
                                      Type& nlohmann_json_t) {                                    \
        const Type nlohmann_json_default_obj{};                                                   \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(ENGINE_JSON_FROM, __VA_ARGS__))                  \
    }                                                                                             \
    friend void from_json(const nlohmann::ordered_json& nlohmann_json_j, Type& nlohmann_json_t) { \
        ::engine::json_detail::RequireObject(nlohmann_json_j);                                    \
        nlohmann_json_t = Type{};                                                                 \
        EngineJsonReadMembers(nlohmann_json_j, nlohmann_json_t);                                  \
    }
