#pragma once
// A sheet the converter cannot read: the line of the sheet at fault and why.

#include <stdexcept>
#include <string>

class McSlkError : public std::runtime_error {
public:
    McSlkError(std::size_t line, const std::string& reason) : std::runtime_error(reason), mLine(line) {}

    std::size_t Line() const { return mLine; }

private:
    std::size_t mLine;
};
