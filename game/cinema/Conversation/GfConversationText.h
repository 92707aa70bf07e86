#pragma once
// The wrapping of a conversation frame's text into the four lines the conversation shows.

#include "foundation/MfFixedString.h"

// Breaks text at spaces into lines of at most 50 characters (a quarter of the text plus 5 for
// texts of more than 200); text beyond the fourth line is dropped, and lines without text are
// empty. A rest with no space to break at makes one line of its own.
void GrWrapConversationText(const McFixedString& text, McFixedStringTemplate<255> (&lines)[4]);
