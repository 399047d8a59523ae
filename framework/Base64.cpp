// Base64 encoding and strict decoding.
#include "framework/Base64.h"

#include <array>
#include <cstdint>

namespace oxakit {
namespace {

// Encoder and decoder share this one alphabet: a character's index is its 6-bit value, and
// kReverse is derived from it at compile time, so the two directions cannot drift apart. Both work
// group by group, three bytes against four characters, through a 24-bit value. The decoder gives
// up at the first bad group and returns no partial result.
constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr std::array<int8_t, 256> makeReverse() {
    std::array<int8_t, 256> table{};
    // -1 marks bytes outside the alphabet; real values are 0 to 63, so the two never clash.
    table.fill(-1);
    for (size_t i = 0; i < kAlphabet.size(); ++i)
        table[static_cast<unsigned char>(kAlphabet[i])] = static_cast<int8_t>(i);
    return table;
}
constexpr std::array<int8_t, 256> kReverse = makeReverse();

} // namespace

std::string base64Encode(std::string_view bytes) {
    std::string out;
    // Rounds up to whole groups: 4 bytes reserve (4 + 2) / 3 * 4 = 8 characters.
    out.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        uint32_t v = static_cast<unsigned char>(bytes[i]) << 16 |
                     static_cast<unsigned char>(bytes[i + 1]) << 8 | static_cast<unsigned char>(bytes[i + 2]);
        out += kAlphabet[v >> 18 & 63];
        out += kAlphabet[v >> 12 & 63];
        out += kAlphabet[v >> 6 & 63];
        out += kAlphabet[v & 63];
    }
    size_t rest = bytes.size() - i;
    if (rest > 0) {
        // The missing bytes stay zero, as the decoder demands: "A" (0x41) becomes 0x410000, whose
        // top two digits are 16 and 16, giving "QQ==".
        uint32_t v = static_cast<unsigned char>(bytes[i]) << 16;
        if (rest == 2)
            v |= static_cast<unsigned char>(bytes[i + 1]) << 8;
        out += kAlphabet[v >> 18 & 63];
        out += kAlphabet[v >> 12 & 63];
        out += rest == 2 ? kAlphabet[v >> 6 & 63] : '=';
        out += '=';
    }
    return out;
}

std::optional<std::string> base64Decode(std::string_view text) {
    if (text.size() % 4 != 0)
        return std::nullopt;
    std::string out;
    out.reserve(text.size() / 4 * 3);
    for (size_t i = 0; i < text.size(); i += 4) {
        bool last = i + 4 == text.size();
        int padding = 0;
        uint32_t v = 0;
        for (size_t j = 0; j < 4; ++j) {
            char c = text[i + j];
            if (c == '=') {
                // Padding only in the last two places of the last group.
                if (!last || j < 2)
                    return std::nullopt;
                ++padding;
                // Padding still shifts, so the real digits end up at the same bit positions as in
                // a full group.
                v <<= 6;
                continue;
            }
            if (padding > 0)
                return std::nullopt;
            int8_t d = kReverse[static_cast<unsigned char>(c)];
            if (d < 0)
                return std::nullopt;
            v = v << 6 | static_cast<uint32_t>(d);
        }
        // The bits under the padding must be zero: "QR==" is not another spelling of "QQ==".
        const uint32_t unusedBits = padding == 2 ? 0xffff : padding == 1 ? 0xff : 0;
        // For "QR==" v is 0x411000, and the low 16 bits leave 0x1000, so it is refused.
        if (v & unusedBits)
            return std::nullopt;
        out += static_cast<char>(v >> 16 & 0xff);
        if (padding < 2)
            out += static_cast<char>(v >> 8 & 0xff);
        if (padding < 1)
            out += static_cast<char>(v & 0xff);
    }
    return out;
}

} // namespace oxakit
