#include "engine/Json.h"

#include <charconv>
#include <cmath>

#include "engine/Log.h"

namespace engine {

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

std::string Clean(const char* message) {
    std::string_view m(message);
    if (m.starts_with("[json.exception.")) {
        auto end = m.find("] ");
        if (end != std::string_view::npos) m.remove_prefix(end + 2);
    }
    return std::string(m);
}

void RequireObject(const nlohmann::ordered_json& j) {
    if (!j.is_object()) throw FieldError(std::string("expected an object, found ") + j.type_name());
}

std::string Dump(const nlohmann::ordered_json& j) {
    try {
        return j.dump();
    } catch (const nlohmann::ordered_json::exception& e) {
        // Only bad UTF-8 in a string can get here; keep the rest of the document.
        Log::Error("JSON write: " + Clean(e.what()) + "; invalid bytes replaced");
        return j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    }
}

bool Parse(std::string_view text, nlohmann::ordered_json& out, std::string_view what) {
    try {
        out = nlohmann::ordered_json::parse(text.begin(), text.end());
        return true;
    } catch (const nlohmann::ordered_json::exception& e) {
        Log::Error("Cannot read " + std::string(what) + ": malformed JSON: " + Clean(e.what()));
        return false;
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
    j = nlohmann::ordered_json{{"x", engine::JsonFloat(v.x)},
                               {"y", engine::JsonFloat(v.y)},
                               {"z", engine::JsonFloat(v.z)}};
}

void from_json(const nlohmann::ordered_json& j, vec3& v) {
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

void from_json(const nlohmann::ordered_json& j, quat& q) {
    quat read;
    read.x = Component(j, "x");
    read.y = Component(j, "y");
    read.z = Component(j, "z");
    read.w = Component(j, "w");
    q = read;
}

}  // namespace glm
