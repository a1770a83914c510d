#pragma once
// JSON text of records declared with ENGINE_JSON_FIELDS.
#include <string>
#include <string_view>

#include "engine/Json.h"

class Serializer {
  public:
    template <class T>
    static std::string Serialize(const T& obj) {
        return engine::ToJson(obj);
    }
    // Malformed text is logged and gives a default T.
    template <class T>
    static T Deserialize(std::string_view json) {
        T out{};
        engine::FromJson(json, out, "Serializer.Deserialize");
        return out;
    }
    // Members present in the text replace the object's; the others stay.
    template <class T>
    static T& Override(std::string_view json, T& obj) {
        nlohmann::ordered_json patch;
        if (!engine::json_detail::Parse(json, patch, "Serializer.Override")) return obj;
        nlohmann::ordered_json merged = obj;
        if (patch.is_object() && merged.is_object())
            merged.update(patch, true);
        else
            merged = patch;
        engine::FromJsonValue(merged, obj, "Serializer.Override");
        return obj;
    }
};
