#include "cinema/Cinema/GfPreRenderCinema.h"

#include "Area/Controls/GfMouseDriver.h"
#include "Audio/Gf3DSound.h"
#include "foundation/MfFileManager.h"
#include "foundation/MfReleaseLog.h"
#include "foundation/MfTimer.h"
#include "overlay/Hud/GfLayoutPlace.h"
#include "platform/d3d/MfDirect3DDevice8.h"
#include "platform/input/MfDirectInput8.h"
#include "platform/window/MfWindow.h"
#include "render/MfDrawableContext.h"
#include "render/MfScreen.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <thread>

namespace {

constexpr BYTE kEscapeKey = 1;
// The key changes the keyboard keeps between two looks; a long open comes before the first.
constexpr DWORD kKeyChanges = 64;
constexpr DWORD kPictureFVF = D3DFVF_XYZRHW | D3DFVF_TEX1;

struct MtPictureVertex {
    float x, y, z, rhw;
    float u, v;
};

} // namespace

GcPreRenderCinema::~GcPreRenderCinema()
{
    UnLoadCinematic();
}

void GcPreRenderCinema::Init()
{
    // The keys pressed before the movie are taken now, into the keys' state: only a key that goes
    // down after this is a press.
    MrTakeWindowEvents();
    IDirectInput8A* const input = GcMouseDriver::Get8Input();
    if (input && input->CreateDevice(GUID_SysKeyboard, &mKeyboard, nullptr) != DI_OK)
        mKeyboard = nullptr;
    if (mKeyboard) {
        mKeyboard->SetDataFormat(&c_dfDIKeyboard);
        mKeyboard->SetCooperativeLevel(GcMouseDriver::GetWnd(), DISCL_EXCLUSIVE | DISCL_FOREGROUND);
        DIPROPDWORD size{{sizeof(DIPROPDWORD), sizeof(DIPROPHEADER), 0, DIPH_DEVICE}, kKeyChanges};
        mKeyboard->SetProperty(DIPROP_BUFFERSIZE, &size.diph);
        mKeyboard->Acquire();
    }
    mEscapeHeld = true;
}

bool GcPreRenderCinema::LoadCinematic(const McFixedStringTemplate<255>& path, bool skippable)
{
    McFixedStringTemplate<255> native;
    McFileManager::ConvertToFullNativePath(path, native);
    BinkSetSoundSystem(BinkOpenDirectSound, Gc3DSound::GetDirectSoundInterface());
    mCanSkip = skippable;
    mPath = path;
    // Not even opened once the game was asked to stop.
    if (MrStopAsked())
        return false;
    mMovie = BinkOpen(native.c_str(), 0);
    if (!mMovie) {
        // A stop that came while the movie was counted fails nothing of the movie's.
        if (!MrStopAsked())
            NameFailed("is not played", BinkGetError());
        return false;
    }
    // Black where a smaller movie leaves the buffer unwritten.
    mFrameBuffer.assign(std::size_t(kPitch) * kHeight, 0);
    mLoaded = true;
    return true;
}

bool GcPreRenderCinema::EndAsked()
{
    // The main loop waits on the movie: the window's events are the movie's to take.
    MrTakeWindowEvents();
    return MrStopAsked() || (mCanSkip && EscapePressed());
}

bool GcPreRenderCinema::EscapePressed()
{
    if (!mKeyboard)
        return false;
    BYTE keys[256] = {};
    HRESULT read = mKeyboard->GetDeviceState(sizeof keys, keys);
    if (read == DIERR_INPUTLOST || read == DIERR_NOTACQUIRED) {
        // The focus went: once the window has it back the keyboard is the movie's again, and a
        // key down by then went down while the window was away.
        if (mKeyboard->Acquire() != DI_OK)
            return false;
        mEscapeHeld = true;
        read = mKeyboard->GetDeviceState(sizeof keys, keys);
    }
    const bool down = read == DI_OK && (keys[kEscapeKey] & 0x80) != 0;
    const bool wentDown = EscapeWentDown();
    if (!down)
        mEscapeHeld = false;
    return wentDown || (down && !mEscapeHeld);
}

bool GcPreRenderCinema::EscapeWentDown()
{
    DIDEVICEOBJECTDATA changes[kKeyChanges];
    DWORD count = kKeyChanges;
    if (mKeyboard->GetDeviceData(sizeof(DIDEVICEOBJECTDATA), changes, &count, 0) < 0)
        return false;
    return std::any_of(changes, changes + count, [](const DIDEVICEOBJECTDATA& change) {
        return change.dwOfs == kEscapeKey && (change.dwData & 0x80) != 0;
    });
}

bool GcPreRenderCinema::Process(double, double)
{
    if (!mLoaded)
        return true;
    // The picture decoded and copied, waiting for its time.
    bool waiting = false;
    while (waiting || mMovie->FrameNum != mMovie->Frames || (BinkSoundPlaying(mMovie) && !*BinkGetError())) {
        if (EndAsked()) {
            mMovie->FrameNum = mMovie->Frames;
            return true;
        }
        if (!waiting && mMovie->FrameNum == mMovie->Frames) {
            // The last picture stays up while the sound plays out.
            WaitForClock(BinkPlaySeconds(mMovie) + kLongestWait);
            continue;
        }
        if (!waiting) {
            BinkDoFrame(mMovie);
            waiting = BinkPlaySeconds(mMovie) <= BinkFrameSeconds(mMovie) + kLateness;
            if (waiting && !DecompressFrame()) {
                NameFailed("ended early", "its pictures cannot be shown");
                return true;
            }
            BinkNextFrame(mMovie);
        }
        if (waiting && WaitForClock(BinkFrameSeconds(mMovie))) {
            Render();
            waiting = false;
        }
    }
    if (*BinkGetError()) {
        NameFailed("ended early", BinkGetError());
        return true;
    }
    if (*BinkGetLengthNote(mMovie) && mLengthOffNamed.insert(mPath.c_str()).second)
        __MrDebugMessageRelease("Movie %s played through its data, though its header is off: %s",
                                mPath.c_str(), BinkGetLengthNote(mMovie));
    if (*BinkGetDamageNote(mMovie) && mDamageNamed.insert(mPath.c_str()).second)
        __MrDebugMessageRelease("Movie %s played to its end, though %s", mPath.c_str(),
                                BinkGetDamageNote(mMovie));
    return true;
}

bool GcPreRenderCinema::WaitForClock(double seconds) const
{
    const double start = MrGetSeconds(true);
    for (;;) {
        const double left = seconds - BinkPlaySeconds(mMovie);
        if (left <= 0.0)
            return true;
        const double now = MrGetSeconds(true);
        // A real clock that went back (its millisecond count wrapped) ends the wait too.
        if (now < start || now - start >= kLongestWait)
            return false;
        std::this_thread::sleep_for(std::chrono::duration<double>(std::min(left, 0.004)));
    }
}

bool GcPreRenderCinema::Failed(const McFixedStringTemplate<255>& path) const
{
    return mFailed.count(path.c_str()) != 0;
}

void GcPreRenderCinema::NameFailed(const char* what, const char* why)
{
    if (mFailed.insert(mPath.c_str()).second)
        __MrDebugMessageRelease("Movie %s %s: %s", mPath.c_str(), what, why);
}

bool GcPreRenderCinema::DecompressFrame()
{
    if (!mLoaded)
        return true;
    IDirect3DDevice8* const device = McDrawableContext::mD3DDevice;
    if (!device)
        return false;
    if (!mPicture &&
        device->CreateTexture(kWidth, kHeight, 1, 0, D3DFMT_X8R8G8B8, D3DPOOL_MANAGED, &mPicture) != D3D_OK)
        mPicture = nullptr;
    D3DLOCKED_RECT locked{};
    if (!mPicture || mPicture->LockRect(0, &locked, nullptr, 0) != D3D_OK)
        return false;
    BinkCopyToBuffer(mMovie, mFrameBuffer.data(), kPitch, kHeight, 0, 0, 3);
    // Row by row: the picture's pitch may be wider than the frame buffer's.
    const auto bytes = std::min<std::size_t>(kPitch, std::size_t(std::max(locked.Pitch, 0)));
    for (MtULong row = 0; row < kHeight; ++row)
        std::memcpy(static_cast<BYTE*>(locked.pBits) + std::size_t(row) * std::size_t(locked.Pitch),
                    mFrameBuffer.data() + std::size_t(row) * kPitch, bytes);
    mPicture->UnlockRect(0);
    return true;
}

int GcPreRenderCinema::Render()
{
    if (!mLoaded || mMovie->FrameNum == mMovie->Frames)
        return -1;
    DrawPicture();
    if (McScreenManager::sPrimaryScreen)
        McScreenManager::sPrimaryScreen->SwapFrameBuffers();
    return -1;
}

void GcPreRenderCinema::DrawPicture()
{
    IDirect3DDevice8* const device = McDrawableContext::mD3DDevice;
    if (!device || !mPicture)
        return;
    const D3DPRESENT_PARAMETERS& screen = device->PresentParameters();
    // The 640 by 480 frame stands as a whole screen does, black bars beside it on other shapes.
    const MtLayoutRect at =
        GrLayoutPlace(MeLayoutStand::kWhole, float(screen.BackBufferWidth), float(screen.BackBufferHeight))
            .Rect({0.0f, 0.0f, float(kWidth), float(kHeight)});
    const float left = at.mLeft - 0.5f, top = at.mTop - 0.5f, right = at.mRight - 0.5f,
                bottom = at.mBottom - 0.5f;
    const MtPictureVertex quad[4] = {
        {left, top, 0.0f, 1.0f, 0.0f, 0.0f},
        {right, top, 0.0f, 1.0f, 1.0f, 0.0f},
        {left, bottom, 0.0f, 1.0f, 0.0f, 1.0f},
        {right, bottom, 0.0f, 1.0f, 1.0f, 1.0f},
    };
    // The device's states as the game left them come back after the picture.
    constexpr D3DRENDERSTATETYPE kStates[] = {D3DRS_ZENABLE, D3DRS_LIGHTING, D3DRS_CULLMODE,
                                              D3DRS_ALPHABLENDENABLE, D3DRS_FOGENABLE};
    constexpr DWORD kMovieValues[] = {FALSE, FALSE, D3DCULL_NONE, FALSE, FALSE};
    DWORD saved[std::size(kStates)] = {};
    DWORD colourOp = 0, colourArg = 0, shader = 0;
    for (std::size_t i = 0; i < std::size(kStates); ++i) {
        device->GetRenderState(kStates[i], &saved[i]);
        device->SetRenderState(kStates[i], kMovieValues[i]);
    }
    device->GetTextureStageState(0, D3DTSS_COLOROP, &colourOp);
    device->GetTextureStageState(0, D3DTSS_COLORARG1, &colourArg);
    device->GetVertexShader(&shader);
    IDirect3DBaseTexture8* texture = nullptr;
    device->GetTexture(0, &texture);

    device->BeginScene();
    device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 1.0f, 0);
    device->SetTexture(0, mPicture);
    device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
    device->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
    device->SetVertexShader(kPictureFVF);
    device->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, quad, sizeof(MtPictureVertex));
    device->EndScene();

    device->SetTexture(0, texture);
    if (texture)
        texture->Release();
    device->SetVertexShader(shader);
    device->SetTextureStageState(0, D3DTSS_COLOROP, colourOp);
    device->SetTextureStageState(0, D3DTSS_COLORARG1, colourArg);
    for (std::size_t i = 0; i < std::size(kStates); ++i)
        device->SetRenderState(kStates[i], saved[i]);
}

void GcPreRenderCinema::UnLoadCinematic()
{
    if (mLoaded) {
        BinkClose(mMovie);
        mMovie = nullptr;
        mFrameBuffer.clear();
        mLoaded = false;
        // The keys pressed during the movie were the movie's: the Escape that skipped it does
        // not go on to pause the game.
        MrDropWindowInput();
    }
    if (mPicture) {
        mPicture->Release();
        mPicture = nullptr;
    }
    if (mKeyboard) {
        mKeyboard->Unacquire();
        mKeyboard->Release();
        mKeyboard = nullptr;
    }
}
