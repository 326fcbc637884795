# SPDX-License-Identifier: GPL-3.0-or-later
# Writes INPUT's bytes into OUTPUT, a C++ source defining the char array
# NAME (closed by a zero) and NAMESize, its length in bytes.
# Run as: cmake -DINPUT=... -DOUTPUT=... -DNAME=... -P embed_text.cmake
file(READ "${INPUT}" hex HEX)
string(LENGTH "${hex}" digits)
math(EXPR size "${digits} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
string(REGEX REPLACE "(0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,)" "\\1\n" bytes "${bytes}")
file(WRITE "${OUTPUT}.new"
    "// Generated from ${INPUT} by cmake/embed_text.cmake.\n"
    "#include <cstddef>\n"
    "extern const char ${NAME}[] = {\n${bytes}0};\n"
    "extern const std::size_t ${NAME}Size = ${size};\n")
file(RENAME "${OUTPUT}.new" "${OUTPUT}")
