#pragma once
// While one lives, every folder listing of the process (readdir, which the standard library's
// directory iterator calls) hands out its entries in reverse name order: for tests of code that
// must not go by the order a file system lists names in, which may be name order itself. The
// program that uses it takes the system's readdir and closedir over; without one alive they do
// what the system's do.

class McReversedListing {
public:
    McReversedListing();
    ~McReversedListing();
    McReversedListing(const McReversedListing&) = delete;
    McReversedListing& operator=(const McReversedListing&) = delete;
};
