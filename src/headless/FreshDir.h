#pragma once
// A fresh, empty directory under the system's temporary directory, removed
// with everything in it when this goes away unless kept.
#include <filesystem>
#include <optional>
#include <string>

namespace headless {

class FreshDir {
  public:
    // Empty (with `error` set) when no directory could be made.
    static std::optional<FreshDir> Make(const std::string& prefix, std::string* error);

    FreshDir(FreshDir&& other) noexcept;
    FreshDir& operator=(FreshDir&& other) noexcept;
    FreshDir(const FreshDir&) = delete;
    ~FreshDir();

    const std::filesystem::path& path() const { return path_; }
    void Keep() { keep_ = true; }

  private:
    explicit FreshDir(std::filesystem::path path) : path_(std::move(path)) {}
    void Remove();
    std::filesystem::path path_;
    bool keep_ = false;
};

}  // namespace headless
