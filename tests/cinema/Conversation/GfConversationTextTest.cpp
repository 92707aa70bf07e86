// A frame's text wrapped into the four lines the conversation shows.
#include "cinema/Conversation/GfConversationText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Words of five letters and a space: a space at every sixth index.
std::string Words(std::size_t length)
{
    std::string text;
    for (std::size_t i = 0; i < length; ++i)
        text += (i % 6 == 5) ? ' ' : 'a';
    return text;
}

TEST(ConversationText, WrapsAtTheLastSpaceWithinTheWidth)
{
    const struct {
        std::string text;
        std::vector<std::size_t> lengths;
    } cases[] = {
        {"", {0, 0, 0, 0}},
        {"XXX", {3, 0, 0, 0}},
        {std::string(50, 'a'), {50, 0, 0, 0}},
        // Spaces at 5, 11, ..., 47, 53: the first break at 47.
        {Words(120), {47, 47, 24, 0}},
        {std::string(50, 'a') + " " + std::string(10, 'b'), {50, 10, 0, 0}},
        // More than 200 characters: a width of 201 / 4 + 5 = 55.
        {Words(201), {53, 53, 53, 39}},
        // 200 characters keep the width of 50; what four lines do not hold is dropped.
        {Words(200), {47, 47, 47, 47}},
        // 204 characters: a width of 56, and a space exactly there is a break.
        {std::string(56, 'a') + " " + std::string(147, 'b'), {56, 147, 0, 0}},
        // No space to break at: one line of it all.
        {std::string(70, 'a'), {70, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        McFixedStringTemplate<255> lines[4];
        GrWrapConversationText(McFixedStringTemplate<255>(c.text.c_str()), lines);
        std::vector<std::size_t> lengths;
        for (const auto& line : lines)
            lengths.push_back(line.length());
        EXPECT_EQ(lengths, c.lengths) << c.text;
    }
}

} // namespace
