// The check value of [Application] ID, tying "install.dat" to its Name, Title and Copyright.
//
// ID holds the decimal text of a signed 32-bit number, each character c at position i (from 0)
// written as two upper-case hexadecimal digits of c XOR (0x5A + 7 i) mod 256. The number is the
// FNV-1a hash (32 bits) of Name, a byte 1, Title, a byte 1 and Copyright, read as signed; a hash
// of 0 becomes 1, since 0 marks an incomplete file.
#pragma once
#include <cstdint>
#include <string>

// The number that ID must decode to for these texts (never 0).
int32_t check_value(const std::string& name, const std::string& title, const std::string& copyright);
// The number an ID text decodes to; 0 when the text is not a valid encoding.
int32_t decode_check_id(const std::string& id);
// The ID text for these texts; used by the packaging tool that writes "install.dat".
std::string encode_check_id(const std::string& name, const std::string& title, const std::string& copyright);
