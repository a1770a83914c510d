/*
 * Round-trips small images through WritePng and ReadPng in a temporary directory made anew for
 * each test. WritePng's result is false on success and true on failure, while ReadPng's is false
 * on failure, with the reason left in the error string.
 */
#include "window/Png.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/Files.h"

namespace {

class PngTest : public ::testing::Test {
  protected:
    void SetUp() override { dir = testing_support::MakeTempDir("pizzastore-png"); }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::filesystem::path dir;
};

TEST_F(PngTest, WrittenPixelsReadBackTheSame) {
    window::RgbImage image{5, 3, {}};
    // The 45 values run past one byte and wrap: i = 37 gives 259, stored as 3.
    for (int i = 0; i < 5 * 3 * 3; ++i) image.pixels.push_back(static_cast<std::uint8_t>(i * 7));
    ASSERT_FALSE(window::WritePng(dir / "a.png", image));
    std::string error;
    auto back = window::ReadPng(dir / "a.png", &error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->width, 5);
    EXPECT_EQ(back->height, 3);
    EXPECT_EQ(back->pixels, image.pixels);
}

TEST_F(PngTest, EmptyOrMismatchedImagesAreRefused) {
    EXPECT_TRUE(window::WritePng(dir / "empty.png", window::RgbImage{}));
    // A 2 by 2 RGB image needs 12 bytes, but this one holds 3.
    EXPECT_TRUE(window::WritePng(dir / "short.png", window::RgbImage{2, 2, {1, 2, 3}}));
}

TEST_F(PngTest, DamagedFilesAreReportedNotRead) {
    window::RgbImage image{4, 4, std::vector<std::uint8_t>(48, 200)};
    ASSERT_FALSE(window::WritePng(dir / "b.png", image));
    std::string bytes = testing_support::ReadAll(dir / "b.png");
    bytes.resize(bytes.size() - 20);  // cut into the pixel data
    // The temporary stream closes at the end of the statement, so the bytes are on disk before
    // ReadPng opens the file.
    std::ofstream(dir / "cut.png", std::ios::binary) << bytes;
    std::ofstream(dir / "text.png", std::ios::binary) << "not a picture";
    std::string error;
    EXPECT_FALSE(window::ReadPng(dir / "cut.png", &error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(window::ReadPng(dir / "text.png", &error));
    EXPECT_FALSE(window::ReadPng(dir / "missing.png", &error));
}

}  // namespace
