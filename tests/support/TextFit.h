#pragma once
// How much room a UI text takes as the window draws it: DejaVu Sans at the
// text's pixel size, wrapped at spaces to its rectangle's width. The advances
// are the font's own (per 1000 units of the em); characters outside ASCII
// count as wide as an "m" would be too pessimistic, so they count as an "n".

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace textfit {

inline const int kAdvance[95] = {
    318, 401, 460, 838, 636, 950, 780, 275, 390, 390, 500, 838, 318, 361, 318, 337, 636, 636, 636, 636,
    636, 636, 636, 636, 636, 636, 337, 337, 838, 838, 838, 531, 1000, 684, 686, 698, 770, 632, 575, 775,
    752, 295, 295, 656, 557, 863, 748, 787, 603, 787, 695, 635, 611, 732, 684, 989, 685, 611, 685, 390,
    337, 390, 838, 500, 500, 613, 635, 550, 635, 615, 352, 635, 634, 278, 278, 579, 278, 974, 634, 612,
    635, 635, 411, 521, 392, 634, 592, 818, 592, 592, 525, 636, 337, 636, 838};
// Ascent plus descent of the font, per 1000 units: the height of one line.
inline constexpr double kLineHeight = 1165;

inline double width(const std::string& s, double px) {
    double w = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        if (c >= 0x80) {
            // One advance for a whole UTF-8 sequence.
            while (i + 1 < s.size() && (static_cast<unsigned char>(s[i + 1]) & 0xC0) == 0x80) ++i;
            w += 634;
        } else if (c >= 32 && c < 127) {
            w += kAdvance[c - 32];
        }
    }
    return w * px / 1000.0;
}

struct Extent {
    double widestWord = 0;  // no wrap can split a word
    double width = 0;
    double height = 0;
};

// Greedy wrap at spaces within wrapWidth pixels (0: one line), as the drawer's.
inline Extent measure(const std::string& text, double px, double wrapWidth) {
    Extent e;
    int lines = 0;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t nl = text.find('\n', start);
        const std::string para = text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
        std::vector<std::string> words;
        for (std::size_t p = 0; p <= para.size();) {
            std::size_t sp = para.find(' ', p);
            words.push_back(para.substr(p, sp == std::string::npos ? std::string::npos : sp - p));
            if (sp == std::string::npos) break;
            p = sp + 1;
        }
        std::string line;
        for (const std::string& w : words) {
            e.widestWord = std::max(e.widestWord, width(w, px));
            const std::string tried = line.empty() ? w : line + " " + w;
            if (!line.empty() && wrapWidth > 0 && width(tried, px) > wrapWidth) {
                e.width = std::max(e.width, width(line, px));
                ++lines;
                line = w;
            } else {
                line = tried;
            }
        }
        e.width = std::max(e.width, width(line, px));
        ++lines;
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    e.height = lines * kLineHeight * px / 1000.0;
    return e;
}

}  // namespace textfit
