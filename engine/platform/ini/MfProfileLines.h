#pragma once
// An ini file's text as lines, each with the end it has in the file, so that a write changes only
// the lines it must: a line ends at LF, its end being CR LF where a CR stands before it; a last
// line may end in a CR alone or in nothing. A line added takes the file's own end (its first
// line's; CR LF where the first line has none) and gives it to a last line without one before it.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

class McProfileLines {
public:
    explicit McProfileLines(std::string_view text);

    std::size_t Size() const { return mLines.size(); }
    // The line's text, without its end.
    const std::string& operator[](std::size_t at) const { return mLines[at].text; }

    void Replace(std::size_t at, std::string text);
    // Adds a line before the one at at (at Size(): after the last).
    void Insert(std::size_t at, std::string text);
    // Removes the lines [first, end) with their ends.
    void Erase(std::size_t first, std::size_t end);

    // The lines with their ends, as the file holds them.
    std::string Text() const;

private:
    struct MtLine {
        std::string text;
        std::string end;
    };

    // The line ends at a LF, as every line but the last does.
    static bool Ended(const MtLine& line);

    std::vector<MtLine> mLines;
    std::string mEnd;
};
