/*
 * Plays the game's sound buffers through OpenAL. A buffer record keeps its settings and position
 * whether it is heard or not, and holds an OpenAL source only from Play until it is stopped,
 * robbed of it or found to have ended; mSource is 0 otherwise. Play gets a source from
 * AcquireSource, and ReturnSource puts it back on the free list for the next sound. Nothing
 * announces that a sound has run out, so Refresh has to look before mSource is taken to mean
 * playing. Setters store their value first and touch the source only when there is one.
 */
#include "platform/audio/MfOpenALSoundBackend.h"

#include "platform/audio/MfOpenALContext.h"
#include "platform/audio/MfOpenALMusicGraph.h"
#include "platform/audio/MfOpenALSoundStream.h"

#include <cmath>
#include <numbers>

// The OpenAL buffer that holds the samples, shared by a sound and its duplicates and deleted with
// the last of them. It cannot be copied, since two owners would delete the same name twice.
struct McOpenALSoundBackend::Data {
    ALuint mName = 0;
    Data() { alGenBuffers(1, &mName); }
    Data(const Data&) = delete;
    Data& operator=(const Data&) = delete;
    ~Data() { alDeleteBuffers(1, &mName); }
};

namespace {

// Stereo is refused for positioned buffers because OpenAL places only mono sounds in space. The
// block size must match the format, so 16-bit stereo needs 2 * 16 / 8 = 4, and there must be at
// least one whole block, or the rounded size in CreateBuffer would be 0.
bool Playable(const WAVEFORMATEX& format, MtULong bytes, DWORD flags)
{
    return format.wFormatTag == WAVE_FORMAT_PCM &&
           (format.wBitsPerSample == 8 || format.wBitsPerSample == 16) &&
           (format.nChannels == 1 || (format.nChannels == 2 && !(flags & DSBCAPS_CTRL3D))) &&
           format.nSamplesPerSec > 0 && format.nBlockAlign == format.nChannels * format.wBitsPerSample / 8 &&
           bytes >= format.nBlockAlign;
}

ALenum FormatOf(const WAVEFORMATEX& format)
{
    if (format.nChannels == 1)
        return format.wBitsPerSample == 8 ? AL_FORMAT_MONO8 : AL_FORMAT_MONO16;
    return format.wBitsPerSample == 8 ? AL_FORMAT_STEREO8 : AL_FORMAT_STEREO16;
}

// The device's left-handed vector in OpenAL's (the game's) coordinates.
void SetVector(ALuint source, ALenum parameter, const MtSoundVector& v)
{
    alSource3f(source, parameter, v.x, v.y, -v.z);
}

} // namespace

std::unique_ptr<McSoundBackend> McOpenALSoundBackend::Open(std::string& reason)
{
    std::shared_ptr<McOpenALContext> context = McOpenALContext::Open(reason);
    if (!context)
        return nullptr;
    return std::unique_ptr<McSoundBackend>(new McOpenALSoundBackend(std::move(context)));
}

McOpenALSoundBackend::McOpenALSoundBackend(std::shared_ptr<McOpenALContext> context)
    : mContext(std::move(context))
{
}

McOpenALSoundBackend::~McOpenALSoundBackend()
{
    // The order matters: OpenAL does not delete a buffer that is still attached to a source, so
    // the sources are detached first, then the buffers go. By then each source this backend
    // generated is on the free list and can be deleted from there.
    for (auto& [id, buffer] : mBuffers)
        ReturnSource(buffer);
    mBuffers.clear();
    alDeleteSources(ALsizei(mFreeSources.size()), mFreeSources.data());
}

McOpenALSoundBackend::Buffer* McOpenALSoundBackend::Find(MtSoundBufferID buffer)
{
    const auto found = mBuffers.find(buffer);
    return found == mBuffers.end() ? nullptr : &found->second;
}

MtSoundBufferID McOpenALSoundBackend::CreateBuffer(const WAVEFORMATEX& format, MtULong bytes, DWORD flags)
{
    if (!Playable(format, bytes, flags))
        return 0;
    // Clears any older error, so that the check below sees only the outcome of generating the
    // buffer.
    alGetError();
    auto data = std::make_shared<Data>();
    if (alGetError() != AL_NO_ERROR)
        return 0;
    const MtSoundBufferID id = NewBufferID();
    Buffer& buffer = mBuffers[id];
    buffer.mData = std::move(data);
    buffer.mFormat = format;
    // Keeps whole blocks only: 10 bytes of 4-byte blocks become 8.
    buffer.mBytes = bytes - bytes % format.nBlockAlign;
    buffer.mFlags = flags;
    // Later code tells a positioned buffer from a flat one by whether Get3DParameters finds a
    // record for it.
    if (flags & DSBCAPS_CTRL3D)
        Register3DBuffer(id, DS3DBUFFER{});
    return id;
}

MtSoundBufferID McOpenALSoundBackend::DuplicateBuffer(MtSoundBufferID original)
{
    const Buffer* source = Find(original);
    if (!source)
        return 0;
    // The copy shares the samples through mData and takes over the format, volume, frequency and
    // pan. It must not keep the source, which belongs to one buffer at a time: two holders would
    // put it on the free list twice.
    Buffer copy = *source;
    copy.mSource = 0;
    copy.mPosition = 0;
    copy.mLooping = false;
    copy.mTerminated = false;
    const MtSoundBufferID id = NewBufferID();
    mBuffers[id] = std::move(copy);
    if (const DS3DBUFFER* parameters = Get3DParameters(original))
        Register3DBuffer(id, *parameters);
    return id;
}

void McOpenALSoundBackend::ReleaseBuffer(MtSoundBufferID id)
{
    // The source is detached before the erase, which may delete the samples it was playing.
    if (Buffer* buffer = Find(id))
        ReturnSource(*buffer);
    mBuffers.erase(id);
    Forget3DParameters(id);
}

long McOpenALSoundBackend::WriteData(MtSoundBufferID id, const MtUInt8* data, MtULong bytes)
{
    Buffer* buffer = Find(id);
    if (!buffer || !data)
        return DSERR_INVALIDPARAM;
    // A playing source keeps its buffer; the data can only change while it is detached.
    const bool playing = buffer->mSource != 0;
    if (playing)
        ReturnSource(*buffer);
    // Never more than the buffer's own size, and whole blocks only: with 8 bytes of 4-byte blocks,
    // 6 bytes given store 4, and 20 store 8.
    const MtULong size =
        bytes < buffer->mBytes ? bytes - bytes % buffer->mFormat.nBlockAlign : buffer->mBytes;
    alGetError();
    alBufferData(buffer->mData->mName, FormatOf(buffer->mFormat), data, ALsizei(size),
                 ALsizei(buffer->mFormat.nSamplesPerSec));
    return alGetError() == AL_NO_ERROR ? 0 : DSERR_INVALIDPARAM;
}

// OpenAL buffers do not lose their contents, so there is nothing to bring back and only the id is
// checked.
long McOpenALSoundBackend::Restore(MtSoundBufferID id)
{
    return Find(id) ? 0 : DSERR_INVALIDPARAM;
}

// Notices a sound that has played to its end: its source goes back to the free list and its
// position to 0, so the next Play starts from the beginning. A looping sound does not stop by
// itself and keeps its source.
void McOpenALSoundBackend::Refresh(Buffer& buffer)
{
    if (!buffer.mSource)
        return;
    ALint state = AL_STOPPED;
    alGetSourcei(buffer.mSource, AL_SOURCE_STATE, &state);
    if (state == AL_STOPPED) {
        buffer.mPosition = 0;
        ReturnSource(buffer);
    }
}

// Tries a free source, then a new one, then one taken from a playing sound if the flags allow it.
// The source returned is on no list and in no buffer, so the caller must store it; 0 means none
// could be had.
unsigned McOpenALSoundBackend::AcquireSource(DWORD priority, DWORD flags)
{
    if (!mFreeSources.empty()) {
        const unsigned source = mFreeSources.back();
        mFreeSources.pop_back();
        return source;
    }
    if (mSourceCount < mContext->mMaxSources) {
        alGetError();
        ALuint source = 0;
        alGenSources(1, &source);
        if (alGetError() == AL_NO_ERROR) {
            ++mSourceCount;
            return source;
        }
        // The context gives fewer sources than expected, as streams and music graphs may hold some
        // too. Lowering the limit to what was reached keeps later calls from asking again.
        mContext->mMaxSources = mSourceCount;
    }
    // Voice management: a sound beyond its maximum distance goes first, then the one of the
    // lowest priority below the new sound's.
    Buffer* victim = nullptr;
    const MtSoundVector& ear = GetListener().vPosition;
    for (auto& [id, buffer] : mBuffers) {
        if (!buffer.mSource)
            continue;
        const DS3DBUFFER* parameters = Get3DParameters(id);
        if ((flags & DSBPLAY_TERMINATEBY_DISTANCE) && parameters) {
            const float dx = parameters->vPosition.x - ear.x;
            const float dy = parameters->vPosition.y - ear.y;
            const float dz = parameters->vPosition.z - ear.z;
            // The first sound out of range ends the search, even if a candidate by priority was
            // already found.
            if (std::sqrt(dx * dx + dy * dy + dz * dz) > parameters->flMaxDistance) {
                victim = &buffer;
                break;
            }
        }
        // Strictly lower, so a sound never displaces one of its own priority. For a new sound of
        // priority 5 among playing ones of 3, 5 and 1, the one of 1 is chosen.
        if ((flags & DSBPLAY_TERMINATEBY_PRIORITY) && buffer.mPriority < priority &&
            (!victim || buffer.mPriority < victim->mPriority))
            victim = &buffer;
    }
    if (!victim)
        return 0;
    // GetStatus reports the loss until the next Play or Stop clears this mark.
    victim->mTerminated = true;
    ALint offset = 0;
    // Read before the stop, because a stopped source reports offset 0; a later Play of the
    // displaced sound goes on from here.
    alGetSourcei(victim->mSource, AL_BYTE_OFFSET, &offset);
    victim->mPosition = DWORD(offset);
    const unsigned source = victim->mSource;
    alSourceStop(source);
    alSourcei(source, AL_BUFFER, 0);
    victim->mSource = 0;
    return source;
}

// Stops the source and detaches its samples, which can then be rewritten or deleted. The position
// is not saved here: a caller that needs it reads the offset first. Without a source this does
// nothing.
void McOpenALSoundBackend::ReturnSource(Buffer& buffer)
{
    if (!buffer.mSource)
        return;
    alSourceStop(buffer.mSource);
    alSourcei(buffer.mSource, AL_BUFFER, 0);
    mFreeSources.push_back(buffer.mSource);
    buffer.mSource = 0;
}

// Sources are reused, so a new holder must set whatever the last one may have left behind. The
// buffer must already have its source.
void McOpenALSoundBackend::ApplyAll(const Buffer& buffer, MtSoundBufferID id)
{
    const ALuint source = buffer.mSource;
    alSourcef(source, AL_GAIN, MrGainOfVolume(buffer.mVolume));
    // Pitch is the ratio of the wanted rate to the recorded one: 44100 over 22050 plays at 2.0, an
    // octave up.
    alSourcef(source, AL_PITCH, float(buffer.Rate()) / float(buffer.mFormat.nSamplesPerSec));
    alSourcei(source, AL_LOOPING, buffer.mLooping ? AL_TRUE : AL_FALSE);
    if (const DS3DBUFFER* parameters = Get3DParameters(id)) {
        alSourcei(source, AL_SOURCE_RELATIVE, AL_FALSE);
        Apply3DParameters(id, *parameters);
        return;
    }
    // A flat sound sits at the listener, or to one side by its pan (a quarter turn at full pan).
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    // Without roll-off the distance settings of an earlier positioned sound have no effect, and a
    // zero direction below does the same for its cone.
    alSourcef(source, AL_ROLLOFF_FACTOR, 0.0f);
    alSource3f(source, AL_VELOCITY, 0.0f, 0.0f, 0.0f);
    alSource3f(source, AL_DIRECTION, 0.0f, 0.0f, 0.0f);
    // Pan 0 lies straight ahead at (0, 0, -1), 5000 gives 45 degrees and about (0.71, 0, -0.71),
    // and 10000 gives (1, 0, 0). The distance stays 1, so only the side changes.
    const double angle = double(buffer.mPan) / DSBPAN_RIGHT * std::numbers::pi / 2.0;
    alSource3f(source, AL_POSITION, float(std::sin(angle)), 0.0f, float(-std::cos(angle)));
}

long McOpenALSoundBackend::Play(MtSoundBufferID id, DWORD priority, DWORD flags)
{
    Buffer* buffer = Find(id);
    if (!buffer)
        return DSERR_INVALIDPARAM;
    // Without this, a sound that has ended but still holds its source would pass for playing below
    // and not start again.
    Refresh(*buffer);
    buffer->mLooping = (flags & DSBPLAY_LOOPING) != 0;
    buffer->mPriority = priority;
    // A sound already playing is not restarted; it only takes the new loop setting and priority.
    if (buffer->mSource) {
        alSourcei(buffer->mSource, AL_LOOPING, buffer->mLooping ? AL_TRUE : AL_FALSE);
        return 0;
    }
    const unsigned source = AcquireSource(priority, flags);
    if (!source)
        return DSERR_ALLOCATED;
    buffer->mSource = source;
    buffer->mTerminated = false;
    alSourcei(source, AL_BUFFER, ALint(buffer->mData->mName));
    ApplyAll(*buffer, id);
    // The offset applies to the attached samples, so it is set after AL_BUFFER. It resumes a
    // stopped sound where it left off.
    alSourcei(source, AL_BYTE_OFFSET, ALint(buffer->mPosition));
    alSourcePlay(source);
    return 0;
}

// Works like a pause: the offset is saved before the source is given up, and the next Play
// continues from it. A sound that had already ended is caught by Refresh and starts over.
long McOpenALSoundBackend::Stop(MtSoundBufferID id)
{
    Buffer* buffer = Find(id);
    if (!buffer)
        return DSERR_INVALIDPARAM;
    Refresh(*buffer);
    buffer->mTerminated = false;
    if (buffer->mSource) {
        ALint offset = 0;
        alGetSourcei(buffer->mSource, AL_BYTE_OFFSET, &offset);
        buffer->mPosition = DWORD(offset);
        ReturnSource(*buffer);
    }
    return 0;
}

// Asking is not without effect: Refresh gives back the source of a sound that has ended. A
// displaced sound reports only the terminated bit, and an unknown id reads as stopped.
DWORD McOpenALSoundBackend::GetStatus(MtSoundBufferID id)
{
    Buffer* buffer = Find(id);
    if (!buffer)
        return 0;
    Refresh(*buffer);
    if (buffer->mTerminated)
        return DSBSTATUS_TERMINATED;
    if (!buffer->mSource)
        return 0;
    return DSBSTATUS_PLAYING | (buffer->mLooping ? DSBSTATUS_LOOPING : 0);
}

long McOpenALSoundBackend::SetCurrentPosition(MtSoundBufferID id, DWORD byteOffset)
{
    Buffer* buffer = Find(id);
    if (!buffer)
        return DSERR_INVALIDPARAM;
    // Stored even when nothing plays, so the next Play starts there.
    buffer->mPosition = buffer->PositionAt(byteOffset);
    if (buffer->mSource)
        alSourcei(buffer->mSource, AL_BYTE_OFFSET, ALint(buffer->mPosition));
    return 0;
}

long McOpenALSoundBackend::SetVolume(MtSoundBufferID id, long volume)
{
    Buffer* buffer = Find(id);
    if (!buffer || !buffer->TakesVolume(volume))
        return DSERR_INVALIDPARAM;
    // A silent buffer just keeps the value, and ApplyAll hands it to the source at the next Play.
    buffer->mVolume = volume;
    if (buffer->mSource)
        alSourcef(buffer->mSource, AL_GAIN, MrGainOfVolume(volume));
    return 0;
}

long McOpenALSoundBackend::SetFrequency(MtSoundBufferID id, DWORD frequency)
{
    Buffer* buffer = Find(id);
    if (!buffer || !buffer->TakesFrequency(frequency))
        return DSERR_INVALIDPARAM;
    buffer->mFrequency = frequency;
    if (buffer->mSource)
        alSourcef(buffer->mSource, AL_PITCH, float(buffer->Rate()) / float(buffer->mFormat.nSamplesPerSec));
    return 0;
}

long McOpenALSoundBackend::SetPan(MtSoundBufferID id, long pan)
{
    Buffer* buffer = Find(id);
    if (!buffer || !buffer->TakesPan(pan))
        return DSERR_INVALIDPARAM;
    buffer->mPan = pan;
    // Pan is a position on a circle, not one source setting, so everything is applied again. For a
    // positioned buffer ApplyAll uses the 3D parameters instead, and the pan is only stored.
    if (buffer->mSource)
        ApplyAll(*buffer, id);
    return 0;
}

long McOpenALSoundBackend::GetPan(MtSoundBufferID id)
{
    const Buffer* buffer = Find(id);
    return buffer ? buffer->mPan : 0;
}

void McOpenALSoundBackend::BeginUpdates()
{
    mContext->Defer();
}

void McOpenALSoundBackend::EndUpdates()
{
    mContext->Process();
}

// Without a source there is nothing to set: ApplyAll calls this again with the stored parameters
// when the sound gets one. The roll-off comes from the listener, not from the buffer's own
// parameters.
void McOpenALSoundBackend::Apply3DParameters(MtSoundBufferID id, const DS3DBUFFER& parameters)
{
    const Buffer* buffer = Find(id);
    if (!buffer || !buffer->mSource)
        return;
    const ALuint source = buffer->mSource;
    SetVector(source, AL_POSITION, parameters.vPosition);
    SetVector(source, AL_VELOCITY, parameters.vVelocity);
    SetVector(source, AL_DIRECTION, parameters.vConeOrientation);
    alSourcef(source, AL_CONE_INNER_ANGLE, float(parameters.dwInsideConeAngle));
    alSourcef(source, AL_CONE_OUTER_ANGLE, float(parameters.dwOutsideConeAngle));
    alSourcef(source, AL_CONE_OUTER_GAIN, MrGainOfVolume(parameters.lConeOutsideVolume));
    alSourcef(source, AL_REFERENCE_DISTANCE, parameters.flMinDistance);
    alSourcef(source, AL_MAX_DISTANCE, parameters.flMaxDistance);
    alSourcef(source, AL_ROLLOFF_FACTOR, mRolloff);
}

void McOpenALSoundBackend::ApplyListener(const DS3DLISTENER& parameters)
{
    alListener3f(AL_POSITION, parameters.vPosition.x, parameters.vPosition.y, -parameters.vPosition.z);
    alListener3f(AL_VELOCITY, parameters.vVelocity.x, parameters.vVelocity.y, -parameters.vVelocity.z);
    // OpenAL takes front and top as one array of six, with z negated as for positions.
    const ALfloat orientation[6] = {parameters.vOrientFront.x,  parameters.vOrientFront.y,
                                    -parameters.vOrientFront.z, parameters.vOrientTop.x,
                                    parameters.vOrientTop.y,    -parameters.vOrientTop.z};
    alListenerfv(AL_ORIENTATION, orientation);
    // The distance factor is metres per unit; it reaches the sound only through Doppler.
    alSpeedOfSound(343.3f / parameters.flDistanceFactor);
    alDopplerFactor(parameters.flDopplerFactor);
    // One roll-off for the whole listener: every positioned source takes it.
    if (parameters.flRolloffFactor != mRolloff) {
        // Remembered for sounds that start later. Flat sounds are skipped because they must keep
        // their roll-off of 0.
        mRolloff = parameters.flRolloffFactor;
        for (auto& [id, buffer] : mBuffers)
            if (buffer.mSource && Get3DParameters(id))
                alSourcef(buffer.mSource, AL_ROLLOFF_FACTOR, mRolloff);
    }
}

std::unique_ptr<McMusicGraph> McOpenALSoundBackend::CreateMusicGraph()
{
    return std::make_unique<McOpenALMusicGraph>(mContext);
}

std::unique_ptr<McSoundStream> McOpenALSoundBackend::CreateStream(MtULong channels, MtULong rate)
{
    return McOpenALSoundStream::Open(mContext, channels, rate);
}

// Gives the rate the device mixes at, so that a stream made at it needs no resampling. If the
// device reports none, mixing stays 0 and the caller's own rate comes back.
MtULong McOpenALSoundBackend::StreamRate(MtULong rate)
{
    ALCint mixing = 0;
    alcGetIntegerv(mContext->mDevice, ALC_FREQUENCY, 1, &mixing);
    return mixing > 0 ? MtULong(mixing) : rate;
}
