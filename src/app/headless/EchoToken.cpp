/*
 * Shortens a token first and escapes it afterwards, so the limit counts bytes of the token and the
 * echoed text can be longer.
 */
#include "app/headless/EchoToken.h"

#include <cstdio>

std::string EchoToken(std::string_view token, std::size_t limit) {
    std::size_t length = token.size() <= limit ? token.size() : limit;
    // A cut never splits a UTF-8 character: its continuation bytes go with it.
    if (length < token.size()) {
        while (length > 0 && (static_cast<unsigned char>(token[length]) & 0xC0) == 0x80)
            --length;
    }
    std::string echoed;
    for (char c : token.substr(0, length)) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) {
            // Room for the backslash, the x, two hex digits and the closing zero: byte 0x1B
            // becomes \x1B.
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
            echoed += escaped;
        } else {
            echoed += c;
        }
    }
    if (length < token.size()) echoed += "...";
    return echoed;
}
