#pragma once
// The plain name of a type, as a developer writes it: "TutorialManager" for
// ::TutorialManager, game::TutorialManager or a type in an unnamed namespace.
// Used where a log line or a registry names a type.
#include <string>
#include <typeinfo>

std::string PlainTypeName(const std::type_info& type);

template <class T>
const std::string& PlainTypeName() {
    static const std::string name = PlainTypeName(typeid(T));
    return name;
}
