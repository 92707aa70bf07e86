#pragma once
// The player of pre-rendered movies that the HUD director owns and plays synchronously:
// prepared (its own keyboard device, with Escape latched until seen up), loaded with a movie,
// played to its end inside one call (or until Escape skips it, when it may be skipped, or until
// the game is asked to stop), and unloaded. Escape skips when it goes down after the player was
// prepared, however briefly: the keyboard's buffered changes are read besides its state. The
// keyboard keeps to the window's focus; lost with it, it is the movie's again once the window has
// it back. Each frame is decoded into a 640 by 480 frame buffer
// and shown alone, as large as the screen holds its 4:3 shape and centred on black, at its own
// time in the movie on the movie's clock, which is its soundtrack's play position while it has
// sound; a picture decoded too late to be in step is not shown. The movie ends once its pictures
// and its sound have both ended. A movie that cannot be played, or ends
// early (its data damaged and ending short of the movie, or its pictures cannot be shown), is
// passed over, named in the release log the first time only. One that plays through its data is
// whole, whatever length its header states; a header that states one past the data is named once
// too, as are pictures missing where its data is damaged in the middle.

#include "foundation/MfFixedString.h"
#include "foundation/MfReferenceCountable.h"
#include "platform/video/MfBink.h"

#include <set>
#include <string>
#include <vector>

class IDirect3DTexture8;
class IDirectInputDevice8A;

class GcPreRenderCinema : public MxReferenceCountable {
public:
    static constexpr MtULong kWidth = 640;
    static constexpr MtULong kHeight = 480;
    static constexpr MtULong kPitch = kWidth * 4;
    // A picture decoded later than this past its time is dropped.
    static constexpr double kLateness = 0.05;
    // The longest wait between two looks at Escape and at a request to stop.
    static constexpr double kLongestWait = 0.1;

    ~GcPreRenderCinema() override;

    // Takes the window's pending events, creates and acquires the keyboard device (buffering its
    // changes) and sets the Escape latch.
    virtual void Init();
    // True when the movie at path is open and its frame buffer made; false, with nothing named,
    // once the game was asked to stop.
    virtual bool LoadCinematic(const McFixedStringTemplate<255>& path, bool skippable);
    // Plays the loaded movie to its last frame, to a skip, to a frame that cannot be shown, or to
    // a request to stop the game (a signal, the window closed); nothing without one. Always true.
    virtual bool Process(double time, double step);
    // Copies the decoded frame into the picture that Render shows; false when the picture
    // cannot be written. True with nothing loaded.
    bool DecompressFrame();
    // Shows the picture on the whole screen and presents it while frames remain. -1.
    int Render();
    // Closes the movie and releases the keyboard device; the input that came during the movie goes
    // (the quit and the focus stay for the main loop).
    virtual void UnLoadCinematic();
    // Whether the movie at path could not be played or ended early since this player was made.
    bool Failed(const McFixedStringTemplate<255>& path) const;

    HBINK mMovie = nullptr;
    // kHeight lines of kPitch bytes, B, G, R, X.
    std::vector<MtUInt8> mFrameBuffer;
    bool mLoaded = false;
    bool mCanSkip = true;
    bool mEscapeHeld = false;
    IDirectInputDevice8A* mKeyboard = nullptr;

private:
    // Takes the window's events; whether the movie ends in this step: the game was asked to stop,
    // or Escape skips it.
    bool EndAsked();
    // Whether Escape ends the movie in this step (and the latch's update); the keyboard is
    // acquired again where it lost its input.
    bool EscapePressed();
    // Whether Escape went down among the keyboard's buffered changes since the last look.
    bool EscapeWentDown();
    // Waits, asleep, until the movie's clock reaches seconds or kLongestWait has passed; whether
    // it reached them.
    bool WaitForClock(double seconds) const;
    void DrawPicture();
    // Tells that the movie did not play to its end, and why: once for each movie, so that a
    // script playing it over and over does not fill the log.
    void NameFailed(const char* what, const char* why);

    McFixedStringTemplate<255> mPath;
    std::set<std::string> mFailed;
    std::set<std::string> mLengthOffNamed;
    std::set<std::string> mDamageNamed;
    IDirect3DTexture8* mPicture = nullptr;
};
