#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Text inside the system is code page 437: one byte a character and a screen cell, so the files
// keep their byte format. The terminal and scripted mode speak Unicode at the edges.
// The table is our own because iconv's IBM437 turns the bytes below 32 and 127 into control
// characters, where the screen shows their glyphs.
namespace musurvey::cp437 {

// The glyph of a byte; control bytes have their glyphs too (1 is a smiling face), so no byte ever
// reaches a terminal as a control sequence.
char32_t toUnicode(std::uint8_t byte);

// The byte of a typed character. Bytes below 128 map to themselves, so typed control keys such as
// tab arrive as such; a character without a code page 437 form gives nothing.
std::optional<std::uint8_t> fromUnicode(char32_t code);

// Whole texts: bytes to UTF-8 glyphs, and UTF-8 to bytes dropping what has no form (and invalid
// UTF-8 sequences).
std::string toUtf8(std::string_view bytes);
std::string fromUtf8(std::string_view utf8);

// Text for a file that other programs read as UTF-8 (the survey file): bytes below 128 stay as
// they are, so a tab is a tab, and the others become their characters.
std::string toFileUtf8(std::string_view bytes);

// The bytes of such a text; nothing when it is not UTF-8 or holds a character that code page 437
// does not have, and `problem` then says which (`holds "€", which code page 437 does not have`).
std::optional<std::string> fromFileUtf8(std::string_view utf8, std::string& problem);

void appendUtf8(std::string& out, char32_t code);

// The character of the UTF-8 sequence at `position`, which moves past it; nothing for bytes that
// are not UTF-8 (an invalid or cut sequence, an overlong form, a surrogate), and `position` then
// moves on by one byte.
std::optional<char32_t> nextUtf8(std::string_view utf8, std::size_t& position);

}  // namespace musurvey::cp437
