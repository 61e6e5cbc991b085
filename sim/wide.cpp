// UTF-8 and UTF-16 both ways, written out by hand so that the tests hold the plugin's own
// conversion to an independent one.
#include "sim/wide.h"

#include <cstdint>

namespace sim {

std::string Utf8(const std::basic_string<WCHAR>& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        std::uint32_t c = text[i];
        // A high surrogate followed by a low one becomes one code point: D83D DE00 gives 0x10000 +
        // (0x3D << 10) + 0x200 = 0x1F600, which is written below as F0 9F 98 80. An unpaired
        // surrogate is encoded on its own as three bytes.
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000) {
            c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00u);
        }
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | c >> 6);
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | c >> 12);
            out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | c >> 18);
            out += static_cast<char>(0x80 | (c >> 12 & 0x3F));
            out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

std::basic_string<WCHAR> Utf16(const std::string& text) {
    std::basic_string<WCHAR> out;
    for (std::size_t i = 0; i < text.size();) {
        unsigned char lead = static_cast<unsigned char>(text[i]);
        // The lead byte alone sets how many continuation bytes follow: one for 0xC0 and up, two
        // for 0xE0, three for 0xF0. Continuation bytes are not checked, and a stray one (0x80 to
        // 0xBF) passes through as that code point.
        int more = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
        // 0x3F >> more keeps 5, 4 or 3 payload bits for a two-, three- or four-byte sequence. A
        // sequence cut short by the end of the text keeps only the bits it read.
        std::uint32_t c = more == 0 ? lead : lead & (0x3F >> more);
        ++i;
        for (int k = 0; k < more && i < text.size(); ++k, ++i) c = c << 6 | (static_cast<unsigned char>(text[i]) & 0x3F);
        // Code points above 0xFFFF are split back into a pair: 0x1F600 gives D83D and then DE00.
        if (c >= 0x10000) {
            out += static_cast<WCHAR>(0xD800 + ((c - 0x10000) >> 10));
            out += static_cast<WCHAR>(0xDC00 + ((c - 0x10000) & 0x3FF));
        } else {
            out += static_cast<WCHAR>(c);
        }
    }
    return out;
}

}  // namespace sim
