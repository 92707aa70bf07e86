#pragma once
// Splits a copy of a text into tokens the way the C library's strtok does: runs of
// delimiters are skipped, and an exhausted tokenizer yields empty tokens.

#include "foundation/MfFixedString.h"
#include "foundation/MfIdentifier.h"

class McTokenizer {
public:
    // At most 254 characters; longer text raises kOutOfRange.
    explicit McTokenizer(const _McBaseString& text);

    void GetNextToken(const _McBaseString& delimiters, McFixedString& token);
    // The hash of the next token (0 for an empty one).
    void GetNextToken(char delimiter, McIdentifier& id);

private:
    McFixedStringTemplate<255> mText;
    MtULong mPosition = 0; // index into mText; npos once exhausted
};
