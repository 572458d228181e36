/*
 * Turns a whole BMP file into rows of four-byte pixels, top row first, or into nullopt when the
 * header or the size does not fit. A test loads a picture with readBmp, takes single pixels with
 * at, and compares them with an expected colour through near, which lets each channel differ a
 * little.
 */
#pragma once
// Reads the 32-bit BMP files that the platformer's --screenshot writes, for
// tests that look at what the window drew.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

struct Bmp {
    int width = 0, height = 0;
    std::vector<std::uint8_t> bgra;  // rows from the top
    // 0xRRGGBB of the pixel, x from the left, y from the top.
    std::uint32_t at(int x, int y) const {
        // Blue comes first in memory: the bytes 10 20 30 (hex) give 0x302010, and the fourth byte
        // is left out.
        const std::uint8_t* p = &bgra[(static_cast<std::size_t>(y) * width + x) * 4];
        return (std::uint32_t(p[2]) << 16) | (std::uint32_t(p[1]) << 8) | p[0];
    }
};

inline std::optional<Bmp> readBmp(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::string d((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto u32 = [&](std::size_t o) {
        return std::uint32_t(std::uint8_t(d[o])) | std::uint32_t(std::uint8_t(d[o + 1])) << 8 |
               std::uint32_t(std::uint8_t(d[o + 2])) << 16 | std::uint32_t(std::uint8_t(d[o + 3])) << 24;
    };
    // A file that cannot be opened leaves d empty and ends here too.
    if (d.size() < 54 || d[0] != 'B' || d[1] != 'M') return std::nullopt;
    std::uint32_t offset = u32(10);
    int w = static_cast<int>(u32(18)), h = static_cast<int>(u32(22));
    int bpp = std::uint8_t(d[28]) | std::uint8_t(d[29]) << 8;
    bool bottomUp = h > 0;
    h = std::abs(h);
    if (bpp != 32 || w <= 0 || h <= 0 || d.size() < offset + std::size_t(w) * h * 4) return std::nullopt;
    Bmp b;
    b.width = w;
    b.height = h;
    b.bgra.resize(std::size_t(w) * h * 4);
    for (int y = 0; y < h; ++y) {
        // A positive height means the rows are stored bottom first: with h 3, row 0 is taken from
        // stored row 2.
        int src = bottomUp ? h - 1 - y : y;
        std::copy_n(d.data() + offset + std::size_t(src) * w * 4, std::size_t(w) * 4, b.bgra.data() + std::size_t(y) * w * 4);
    }
    return b;
}

inline bool near(std::uint32_t rgb, int r, int g, int b, int tolerance = 6) {
    return std::abs(int(rgb >> 16 & 255) - r) <= tolerance && std::abs(int(rgb >> 8 & 255) - g) <= tolerance &&
           std::abs(int(rgb & 255) - b) <= tolerance;
}
