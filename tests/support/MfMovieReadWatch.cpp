#include "tests/support/MfMovieReadWatch.h"

#include "platform/window/MfStopSignals.h"

#include <atomic>
#include <dlfcn.h>

struct AVFormatContext;
struct AVPacket;

namespace {

// The reads left to the one that asks for the stop; none is counted once it is 0.
std::atomic<int> sReadsLeft{0};

} // namespace

McMovieReadWatch::McMovieReadWatch(int read)
{
    sReadsLeft = read;
}

McMovieReadWatch::~McMovieReadWatch()
{
    sReadsLeft = 0;
}

extern "C" int av_read_frame(AVFormatContext* format, AVPacket* packet)
{
    static const auto library =
        reinterpret_cast<int (*)(AVFormatContext*, AVPacket*)>(::dlsym(RTLD_NEXT, "av_read_frame"));
    if (sReadsLeft.load() > 0 && --sReadsLeft == 0)
        MrCountAQuitAsAStopRequest();
    return library(format, packet);
}
