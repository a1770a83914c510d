/*
 * Owns a uniquely named temporary directory through its path: a move empties the source's path and
 * Remove skips an empty one, so a single object deletes it.
 */
#include "headless/FreshDir.h"

#include <stdlib.h>

#include <cerrno>
#include <system_error>
#include <vector>

namespace headless {

std::optional<FreshDir> FreshDir::Make(const std::string& prefix, std::string* error) {
    std::error_code ec;
    std::filesystem::path base = std::filesystem::temp_directory_path(ec);
    if (ec) {
        if (error) *error = "no temporary directory: " + ec.message();
        return std::nullopt;
    }
    std::string pattern = (base / (prefix + "XXXXXX")).string();
    // mkdtemp writes the chosen name over the six X's, so it needs a writable, null-terminated
    // copy.
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    // mkdtemp picks an unused name and makes it in one step, so two runs never share it.
    if (!mkdtemp(buf.data())) {
        if (error)
            *error = "cannot make a directory in " + base.string() + ": " +
                     std::error_code(errno, std::generic_category()).message();
        return std::nullopt;
    }
    return FreshDir(std::filesystem::path(buf.data()));
}

FreshDir::FreshDir(FreshDir&& other) noexcept : path_(std::move(other.path_)), keep_(other.keep_) {
    // A moved-from path has an unspecified value, so it is emptied explicitly.
    other.path_.clear();
}

FreshDir& FreshDir::operator=(FreshDir&& other) noexcept {
    if (this != &other) {
        Remove();
        path_ = std::move(other.path_);
        keep_ = other.keep_;
        other.path_.clear();
    }
    return *this;
}

FreshDir::~FreshDir() {
    Remove();
}

void FreshDir::Remove() {
    if (keep_ || path_.empty()) return;
    std::error_code ec;
    // The error_code overload does not throw on filesystem errors, which matters in a destructor;
    // a failed removal is ignored.
    std::filesystem::remove_all(path_, ec);
    path_.clear();
}

}  // namespace headless
