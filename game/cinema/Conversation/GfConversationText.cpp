/*
 * Cuts a text into four fixed lines in one pass, each round taking a line off the front of a view
 * that shrinks until it is empty.
 */
#include "cinema/Conversation/GfConversationText.h"

#include <string>
#include <string_view>

void GrWrapConversationText(const McFixedString& text, McFixedStringTemplate<255> (&lines)[4])
{
    std::string_view rest(text.c_str(), text.length());
    // A text of 240 characters gets a width of 240 / 4 + 5 = 65.
    const std::size_t width = rest.size() > 200 ? rest.size() / 4 + 5 : 50;
    for (McFixedStringTemplate<255>& line : lines) {
        std::string_view taken;
        if (rest.size() > width) {
            // A space at index width itself counts, so a line can hold exactly width characters.
            const std::size_t space = rest.rfind(' ', width);
            if (space == std::string_view::npos) {
                taken = rest;
                rest = {};
            } else {
                taken = rest.substr(0, space);
                rest.remove_prefix(space + 1);
            }
        } else {
            taken = rest;
            rest = {};
        }
        line = std::string(taken).c_str();
    }
}
