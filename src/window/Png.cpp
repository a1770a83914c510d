/*
 * Turns an RGB pixel buffer into PNG bytes and back, with zlib doing the compression and the chunk
 * checksums. Writing puts a filter byte of 0 before each row, deflates the rows together and wraps
 * them in a header, one data chunk and an end chunk. Reading walks the chunks, joins the data
 * chunks into one stream, inflates it to the exact size the header implies and undoes the row
 * filters.
 */
#include "window/Png.h"

#include <zlib.h>

#include <array>
#include <cstdlib>
#include <fstream>
#include <iterator>

namespace window {
namespace {

constexpr std::array<std::uint8_t, 8> kSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

// Appends the highest byte first, as PNG stores its integers whatever the machine's own order: 800
// (0x320) becomes 00 00 03 20.
void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<std::uint8_t>(v >> shift));
}

std::uint32_t Get32(const std::uint8_t* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) |
           std::uint32_t{p[3]};
}

void Chunk(std::vector<std::uint8_t>& out, const char* type, const std::uint8_t* data,
           std::size_t size) {
    Put32(out, static_cast<std::uint32_t>(size));
    // The length field counts the data alone, but the checksum covers the four type letters as
    // well, so the start is marked after the length and before the type.
    const std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data, data + size);
    Put32(out, static_cast<std::uint32_t>(
                   crc32(0, out.data() + start, static_cast<uInt>(out.size() - start))));
}

// Picks whichever of a (left), b (up) and c (upper left) lies closest to a + b - c; ties go to a,
// then b, an order the encoder must share. With a=10, b=20, c=12 the estimate is 18, the distances
// are 8, 2 and 6, and b is returned.
int Paeth(int a, int b, int c) {
    const int p = a + b - c;
    const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    if (pa <= pb && pa <= pc) return a;
    return pb <= pc ? b : c;
}

// Undoes the per-row filters in place; false on an unknown filter.
bool Unfilter(std::vector<std::uint8_t>& raw, int width, int height, RgbImage& out) {
    const std::size_t stride = static_cast<std::size_t>(width) * 3;
    out.pixels.assign(stride * static_cast<std::size_t>(height), 0);
    for (int y = 0; y < height; ++y) {
        // A row in raw is one filter byte and then stride bytes, so rows lie stride + 1 apart
        // there but stride apart in the output.
        const std::uint8_t filter = raw[static_cast<std::size_t>(y) * (stride + 1)];
        const std::uint8_t* in = &raw[static_cast<std::size_t>(y) * (stride + 1) + 1];
        std::uint8_t* row = &out.pixels[static_cast<std::size_t>(y) * stride];
        const std::uint8_t* up = y > 0 ? row - stride : nullptr;
        for (std::size_t i = 0; i < stride; ++i) {
            // Neighbours come from bytes already restored, not from the filtered input, so rows
            // must run top down and bytes left to right. Three bytes back is the same channel of
            // the pixel to the left; outside the image a neighbour counts as 0.
            const int a = i >= 3 ? row[i - 3] : 0;
            const int b = up ? up[i] : 0;
            const int c = (up && i >= 3) ? up[i - 3] : 0;
            int pred = 0;
            switch (filter) {
                case 0:
                    pred = 0;
                    break;
                case 1:
                    pred = a;
                    break;
                case 2:
                    pred = b;
                    break;
                case 3:
                    pred = (a + b) / 2;
                    break;
                case 4:
                    pred = Paeth(a, b, c);
                    break;
                default:
                    return false;
            }
            // The sum wraps modulo 256, which the filters rely on: 200 plus a prediction of 100
            // gives 44.
            row[i] = static_cast<std::uint8_t>(in[i] + pred);
        }
    }
    return true;
}

}  // namespace

std::optional<std::string> WritePng(const std::filesystem::path& file, const RgbImage& image) {
    if (image.width < 1 || image.height < 1 ||
        image.pixels.size() != static_cast<std::size_t>(image.width) * image.height * 3)
        return std::string("the image is empty or its size does not match its pixels");
    const std::size_t stride = static_cast<std::size_t>(image.width) * 3;
    std::vector<std::uint8_t> raw;
    raw.reserve((stride + 1) * static_cast<std::size_t>(image.height));
    for (int y = 0; y < image.height; ++y) {
        raw.push_back(0);  // no filter
        const auto* row = &image.pixels[static_cast<std::size_t>(y) * stride];
        raw.insert(raw.end(), row, row + stride);
    }
    // compressBound gives the largest size the result can take; compress2 then replaces packedSize
    // with the bytes really used.
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::vector<std::uint8_t> packed(packedSize);
    if (compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), 6) !=
        Z_OK)
        return std::string("compressing the pixels failed");
    packed.resize(packedSize);

    std::vector<std::uint8_t> out(kSignature.begin(), kSignature.end());
    std::vector<std::uint8_t> header;
    Put32(header, static_cast<std::uint32_t>(image.width));
    Put32(header, static_cast<std::uint32_t>(image.height));
    header.insert(header.end(), {8, 2, 0, 0, 0});  // 8-bit RGB, deflate, no interlace
    Chunk(out, "IHDR", header.data(), header.size());
    Chunk(out, "IDAT", packed.data(), packed.size());
    Chunk(out, "IEND", nullptr, 0);

    std::ofstream f(file, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
    if (!f || !f.flush()) return "cannot write \"" + file.string() + "\"";
    return std::nullopt;
}

std::optional<RgbImage> ReadPng(const std::filesystem::path& file, std::string* error) {
    std::ifstream f(file, std::ios::binary);
    std::vector<std::uint8_t> data((std::istreambuf_iterator<char>(f)),
                                   std::istreambuf_iterator<char>());
    auto fail = [&](const std::string& why) -> std::optional<RgbImage> {
        *error = file.string() + ": " + why;
        return std::nullopt;
    };
    if (!f && !f.eof()) return fail("cannot read");
    if (data.size() < kSignature.size() ||
        !std::equal(kSignature.begin(), kSignature.end(), data.begin()))
        return fail("not a PNG file");
    RgbImage image;
    std::vector<std::uint8_t> packed;
    bool sawHeader = false;
    // A chunk takes 12 bytes besides its data: length, type and checksum. The loop condition keeps
    // data.size() - at - 12 from going below zero, so the size test in the body cannot wrap.
    for (std::size_t at = kSignature.size(); at + 12 <= data.size();) {
        const std::uint32_t size = Get32(&data[at]);
        if (size > data.size() - at - 12) return fail("a chunk runs past the end");
        const std::uint8_t* type = &data[at + 4];
        const std::uint8_t* body = &data[at + 8];
        const std::string name(reinterpret_cast<const char*>(type), 4);
        if (name == "IHDR") {
            if (size != 13) return fail("bad header");
            image.width = static_cast<int>(Get32(body));
            image.height = static_cast<int>(Get32(body + 4));
            if (body[8] != 8 || body[9] != 2 || body[12] != 0)
                return fail("only 8-bit RGB without interlace is read");
            // Checked before the pixel buffers are allocated, which bounds their size. It also
            // rejects a width above INT_MAX, which turns negative in the cast.
            if (image.width < 1 || image.height < 1 || image.width > 16384 || image.height > 16384)
                return fail("bad size");
            sawHeader = true;
        } else if (name == "IDAT") {
            packed.insert(packed.end(), body, body + size);
        } else if (name == "IEND") {
            break;
        }
        at += 12 + size;
    }
    if (!sawHeader) return fail("no header");
    const std::size_t stride = static_cast<std::size_t>(image.width) * 3;
    std::vector<std::uint8_t> raw((stride + 1) * static_cast<std::size_t>(image.height));
    uLongf rawSize = static_cast<uLongf>(raw.size());
    // Too much data and too little both fail here: uncompress reports output that does not fit,
    // and the size comparison catches a short stream. Unfilter depends on raw being full length.
    if (uncompress(raw.data(), &rawSize, packed.data(), static_cast<uLong>(packed.size())) !=
            Z_OK ||
        rawSize != raw.size())
        return fail("the pixel data is damaged");
    if (!Unfilter(raw, image.width, image.height, image)) return fail("unknown row filter");
    return image;
}

}  // namespace window
