// Conversion between the single-byte code pages a Paradox table names and UTF-8.
#pragma once

#include <string>
#include <string_view>

namespace paradox {

bool isSupportedCodePage(int codePage);

// Decodes code page bytes to UTF-8 (bytes the page leaves undefined become U+FFFD).
std::string decodeCodePage(int codePage, std::string_view bytes);

// Encodes UTF-8 text into the code page. False when the text is not well-formed UTF-8 or
// holds a character the code page cannot represent; `out` is then unspecified.
bool encodeCodePage(int codePage, std::string_view utf8, std::string &out);

} // namespace paradox
