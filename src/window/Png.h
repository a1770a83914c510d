#pragma once
// 8-bit RGB PNG files, compressed with zlib: enough for the window's
// screenshots and for tests that read them back.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace window {

struct RgbImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // rows top first, 3 bytes a pixel

    const std::uint8_t* At(int x, int y) const {
        return &pixels[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                        static_cast<std::size_t>(x)) *
                       3];
    }
};

// Writes the image; on failure returns why.
std::optional<std::string> WritePng(const std::filesystem::path& file, const RgbImage& image);

// Reads an 8-bit RGB, non-interlaced PNG (what WritePng writes, with any row
// filter); on failure returns nothing and sets `error`.
std::optional<RgbImage> ReadPng(const std::filesystem::path& file, std::string* error);

}  // namespace window
