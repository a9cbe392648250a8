#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/platform/AudioDevice.h"
#include "game/platform/Geometry.h"
#include "game/platform/MixLimiter.h"
#include "game/platform/SoundClip.h"

class Log;

// The game's sounds: the sound table's WAV files, each under a numeric ID in table order,
// played and stopped by ID. Mixing runs on the output's thread; a mutex guards every clip.
class SoundSystem final {
public:
    // Opens the output; without one (null, or it fails to open) no clip loads and nothing plays.
    SoundSystem(Log& log, std::unique_ptr<AudioDevice> device);
    ~SoundSystem();
    SoundSystem(const SoundSystem&) = delete;
    SoundSystem& operator=(const SoundSystem&) = delete;

    // Reads the sound table: "name count" lines, ";" comments; each sound is "Data/Sound/" + name.
    // fileFor, when given, names the file to read for a sound's path; the sound keeps its path.
    void loadSoundTable(const std::string& path,
                        const std::function<std::string(const std::string&)>& fileFor = {});
    // Appends a sound with that many copies and returns its ID; a file that does not load
    // still gets its ID and then plays nothing.
    int loadSound(const std::string& path, int copies);
    // The same, read from file.
    int loadSound(const std::string& path, int copies, const std::string& file);
    // The ID of the first sound with exactly that path, or -1.
    int findSound(std::string_view path) const;
    // Plays one copy of the sound, looped or once; ignored while muted and for unknown IDs.
    // A sound at a map point is panned and faded by where it lies from the listener
    // (placeSound); one without a point is a sound of the screen and sounds in the centre.
    void play(int id, bool loop, std::optional<Vec2> at = std::nullopt);
    // The map point the listener hears from: the match's camera centre.
    void setListener(Vec2 centre);
    // Stops every copy of the sound and rewinds them, muted or not.
    void stop(int id);
    // Muting stops every sound; unmuting restarts nothing.
    void setMuted(bool muted);
    // Flips the muted flag without stopping what plays (the console's "mute").
    void flipMutedKeepingSounds();
    bool isMuted() const;

    int soundCount() const;
    // The table path of a sound, empty for unknown IDs.
    std::string soundPath(int id) const;
    // Whether the sound's file loaded.
    bool isLoaded(int id) const;
    // How many copies of the sound are sounding now.
    int playingCount(int id) const;
    bool isDeviceOpen() const { return deviceOpen_; }

    // Fills out with frames x 2 samples: every sounding copy summed, kept under full scale by
    // the limiter.
    void mix(std::int16_t* out, int frames);

private:
    struct SoundEntry {
        std::string path;
        std::unique_ptr<SoundClip> clip;
    };

    SoundClip* clipOf(int id) const;

    Log& log_;
    mutable std::mutex mutex_;
    bool muted_ = false;
    Vec2 listener_{};
    // Which busy copy a sound restarts depends on how far the output has played, which is real
    // time: the choice has a generator of its own, so it never moves the game's shared one and
    // a recorded match plays back the same.
    SharedRandom random_;
    std::unique_ptr<AudioDevice> device_;
    bool deviceOpen_ = false;
    std::vector<SoundEntry> sounds_;
    std::vector<std::int32_t> mixBuffer_;
    MixLimiter limiter_;
};
