#pragma once
// Assembler of script images from their text form, and the disassembler that prints an
// image back in the same form.
//
// Text form, one statement per line, ';' starts a comment:
//   .header 0x51 0x56 ...         the eight header bytes (zeros when absent)
//   .string "text"                a constant string (also made by using "text" as an operand)
//   .global name                  a global variable (also made by $name operands)
//   .member name                  a member name as written (operands make lower-case ones)
//   .class Name                   a class: .property member / .method member label ... .end
//   .function Name count [label]  a function with its parameter count; code at the label, or
//                                 at this point (which is then labelled Name) without one
//   label:                        a code position
//   Opcode operands               every opcode by its handler's name without "BCL"
//   .byte 1 2 0x03                raw bytes of code
// Operands: integers (decimal or 0x hex), floats, "strings" (or #n for constant n), member
// and class names (or #n), variables (frame cell n, $global, or a raw 0x8000 | n), branch
// labels, and @label for the code offset of a label (a call target for JumpRelative).
// Names that are not plain identifiers are written in double quotes.

#include "base/MfTypes.h"

#include <string>
#include <string_view>
#include <vector>

struct MtOSIAssembly {
    std::vector<MtUInt8> mImage;
    std::string mError; // "line N: what is wrong", empty on success
};

MtOSIAssembly MrOSIAssemble(std::string_view text);

// The text form of an image, or an error text starting with "error:" when the image is
// malformed.
std::string MrOSIDisassemble(const std::vector<MtUInt8>& image);
