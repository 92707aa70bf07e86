#pragma once
// What the movie's pictures and its soundtrack share of FFmpeg's libraries: a movie file opened,
// and a stream's decoder, with only the allow-listed containers and codecs, and the damage
// reports of a thread whose decoding is not judged left out of the count.

#include <string>

struct AVCodecContext;
struct AVFormatContext;
struct AVStream;

// The local file at path opened and its streams read, FFmpeg's log counted from then on and never
// printed; false, with the reason in error, when it is no movie that plays here. The damage reported while
// its header was read goes to headerDamage, where given.
bool MrOpenMovieInput(const char* path, AVFormatContext*& format, std::string& error,
                      unsigned* headerDamage = nullptr);
// The stream's decoder, opened; null, with the reason in error, when it has none or refuses it.
AVCodecContext* MrOpenMovieDecoder(const AVStream* stream, std::string& error);

// The reports of the calling thread go uncounted while it lives.
class McUncountedReports {
public:
    McUncountedReports();
    ~McUncountedReports();
    McUncountedReports(const McUncountedReports&) = delete;
    McUncountedReports& operator=(const McUncountedReports&) = delete;

private:
    bool mBefore;
};
