/*
 * Demangles a type's name through the C++ ABI and strips its qualifiers, falling back to the raw
 * name when demangling fails.
 */
#include "framework/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>

std::string PlainTypeName(const std::type_info& type) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string full = status == 0 && demangled ? demangled : type.name();
    std::free(demangled);
    // Qualifiers end at the last "::" before any template arguments.
    std::string::size_type args = full.find('<');
    // Searching back from just before '<' ignores qualifiers inside the arguments: "a::B<c::D>"
    // gives "B<c::D>".
    std::string::size_type cut = full.rfind("::", args == std::string::npos ? args : args - 1);
    if (cut != std::string::npos && (args == std::string::npos || cut < args))
        return full.substr(cut + 2);
    return full;
}
