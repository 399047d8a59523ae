// Standard Base64 (RFC 4648 alphabet, "=" padding), the outer layer of every scrambled
// value in the settings store.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace oxakit {

std::string base64Encode(std::string_view bytes);

// nullopt for anything that is not canonical padded Base64 (length not a multiple of four,
// a character outside the alphabet, misplaced padding, non-zero bits under the padding).
std::optional<std::string> base64Decode(std::string_view text);

} // namespace oxakit
