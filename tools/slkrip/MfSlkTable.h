#pragma once
// Turns a table sheet into the binary table image (".slb") the game loads.
//
// The sheet defines object types ("DEFINE_OBJECT" <type> ... "END_DEFINE_OBJECT"), each member
// a row of its type word and name ("ulong", "float", "ostring"; "hex" in column 2 lets a
// "ulong" be written as defines joined by "|"), or of a vector ("mvector" "object" <element
// type> "name" <member>) of a type defined before; one table object ("def_tobj" <name> ...
// "end_tobj") with members of the same forms; "#define" rows that name members and constants;
// then "DATA", the data rows and "END". In the data a define name in a column alone opens one
// element of that vector member of the element whose header stands one column to the left (the
// table object counts as column 1); a define name with a value in the next column sets that
// member of the element whose header stands one column to the left, or, in column 3 before any
// element is opened, of the table object. Rows and cells that begin with "//" are comments.
//
// The image: the table object's record at offset 0, then each vector's elements one after
// another; a record holds its members in definition order, 4 bytes each (a "ulong" or "float"
// little-endian, an "ostring" the offset of its text after one marker byte '"', NUL-ended) and
// 8 bytes for a vector (its count, then the offset of its first element). Then the relocation
// trailer.

#include "base/MfTypes.h"
#include "tools/slkrip/MfSlkSheet.h"

#include <vector>

// Raises McSlkError naming the line at fault: a row out of place, a cell past the last column a
// row of its kind uses (named by its row and column; a comment may stand there), an unknown type,
// member or define, a value that is not of its member's type, a member given twice, nesting
// deeper than 64 levels, a missing "DATA" or "END".
std::vector<MtUInt8> MrConvertSlkSheet(const McSlkSheet& sheet);
