/*
 * Splits text into lines that each keep their own end, and joins them again, so that lines no
 * caller touches come back byte for byte.
 */
#include "platform/ini/MfProfileLines.h"

#include <utility>

McProfileLines::McProfileLines(std::string_view text)
{
    while (!text.empty()) {
        const std::size_t feed = text.find('\n');
        const std::size_t next = feed == std::string_view::npos ? text.size() : feed + 1;
        // Without a LF left, feed is npos and the line is the whole rest: "a=1\r" at the end of
        // the text gives the text "a=1" and the end "\r".
        std::string_view line = text.substr(0, feed);
        const bool carriage = !line.empty() && line.back() == '\r';
        line.remove_suffix(carriage ? 1 : 0);
        mLines.push_back({std::string(line), std::string(text.substr(line.size(), next - line.size()))});
        text.remove_prefix(next);
    }
    mEnd = mLines.empty() || !Ended(mLines.front()) ? "\r\n" : mLines.front().end;
}

bool McProfileLines::Ended(const MtLine& line)
{
    return line.end.ends_with('\n');
}

void McProfileLines::Replace(std::size_t at, std::string text)
{
    mLines[at].text = std::move(text);
}

void McProfileLines::Insert(std::size_t at, std::string text)
{
    // Without an end here, "c=3" added after a last line "b=2" would join it as "b=2c=3".
    if (at > 0 && !Ended(mLines[at - 1]))
        mLines[at - 1].end = mEnd;
    mLines.insert(mLines.begin() + std::ptrdiff_t(at), {std::move(text), mEnd});
}

void McProfileLines::Erase(std::size_t first, std::size_t end)
{
    mLines.erase(mLines.begin() + std::ptrdiff_t(first), mLines.begin() + std::ptrdiff_t(end));
}

std::string McProfileLines::Text() const
{
    std::string text;
    for (const MtLine& line : mLines)
        text += line.text + line.end;
    return text;
}
