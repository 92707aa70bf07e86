#pragma once
// Damage done to a movie file in place, as test fixtures have it: random bytes in its data, a
// Matroska header whose metadata no longer reads, or the file cut off before a key picture.

#include <string>

// Puts 2 KB of random bytes (always the same ones) at the given fraction of the file; false when
// the file is shorter than 8 KB or cannot be written.
bool MrScrambleMovie(const std::string& path, double at);
// Makes the size of the first TagName of the Matroska movie at path (the writer's "ENCODER") run
// past its SimpleTag, which FFmpeg's reader reports in error lines as it reads the header; false
// when there is none or the file cannot be written.
bool MrDamageMovieTags(const std::string& path);
// Cuts the file off where the first key picture from the given one on (counted from 0) begins,
// as a longer movie is cut at a key picture, its header left as it was; false when it has none
// there or the file cannot be written.
bool MrCutMovieAtKeyPicture(const std::string& path, unsigned picture);
