#pragma once
// The JSON serializer. Records declare their fields once, in order, with
// ENGINE_JSON_FIELDS inside the struct; that one list drives both writing and
// reading, so the two cannot drift:
//
//   struct Station {
//       int id = 0;
//       float speed = 1.5f;
//       glm::vec3 spot{};
//       ENGINE_JSON_FIELDS(Station, id, speed, spot)
//   };
//
// Writing emits the members in declaration order, compact. Reading takes
// members by name: a missing member (or a null float) gets the field's
// default, unknown members are ignored, and a member of the wrong type fails
// the whole read. float fields are written as the shortest decimal that reads
// back as the same float (0.1f -> 0.1); a float outside a record field goes
// through JsonFloat. Non-finite floats are written as null.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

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
bool Parse(std::string_view text, nlohmann::ordered_json& out, std::string_view what);
void ReportReadError(std::string_view what, const char* problem);

template <class T>
void Read(const nlohmann::ordered_json& j, const char* name, T& out, const T& fallback) {
    auto it = j.find(name);
    if (it == j.end() || (std::is_floating_point_v<T> && it->is_null())) {
        out = fallback;
        return;
    }
    // The library would read true as 1; a flag is not a number.
    if constexpr (std::is_arithmetic_v<T> && !std::is_same_v<T, bool>) {
        if (it->is_boolean()) throw FieldError(name, "type must be number, but is boolean");
    }
    try {
        it->get_to(out);
    } catch (const FieldError& e) {
        throw FieldError(e.path.empty() ? std::string(name) : std::string(name) + "." + e.path,
                         e.problem);
    } catch (const std::exception& e) {
        throw FieldError(name, Clean(e.what()));
    }
}

}  // namespace json_detail

// Compact text of `value`.
template <class T>
std::string ToJson(const T& value) {
    nlohmann::ordered_json j = JsonOut(value);
    return json_detail::Dump(j);
}

// Reads `j` into `out`. On a type error logs one error naming `what` and
// leaves `out` untouched.
template <class T>
bool FromJsonValue(const nlohmann::ordered_json& j, T& out, std::string_view what) {
    try {
        T read = j.get<T>();
        out = std::move(read);
        return true;
    } catch (const std::exception& e) {
        json_detail::ReportReadError(what, e.what());
        return false;
    }
}

// Parses `text` into `out`. On malformed text or a type error logs one error
// naming `what` and leaves `out` untouched.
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
    friend void from_json(const nlohmann::ordered_json& nlohmann_json_j, Type& nlohmann_json_t) { \
        ::engine::json_detail::RequireObject(nlohmann_json_j);                                    \
        const Type nlohmann_json_default_obj{};                                                   \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(ENGINE_JSON_FROM, __VA_ARGS__))                  \
    }
