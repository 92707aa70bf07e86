#pragma once
// While one lives, the process's reads of a movie's packets are watched: the read it names asks the
// game to stop, as a window closed or a signal that comes while a movie is read. The program that
// uses it takes FFmpeg's av_read_frame over; without one alive it does what FFmpeg's does.

class McMovieReadWatch {
public:
    // The stop comes with the read-th packet read from now on (counted from 1).
    explicit McMovieReadWatch(int read);
    ~McMovieReadWatch();
    McMovieReadWatch(const McMovieReadWatch&) = delete;
    McMovieReadWatch& operator=(const McMovieReadWatch&) = delete;
};
