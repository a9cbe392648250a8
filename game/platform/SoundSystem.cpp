/*
 * Holds the sounds in one list, where a sound's place is its ID, and feeds their mix to the audio
 * device. Loading decodes a file and then appends its entry; playing and stopping look the entry
 * up and hand the work to its clip. The device calls mix, which sums the clips into a 32-bit
 * buffer for the limiter to turn into 16-bit output. One mutex guards this shared state.
 */
#include "game/platform/SoundSystem.h"

#include <algorithm>
#include <cctype>
#include <climits>

#include "game/platform/Log.h"
#include "game/platform/TextFile.h"

namespace {

bool isBlank(char c) {
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

// A table line: a file name ending at the first blank, then an optional count read as the C
// library's "%d" reads it. False when the line holds no name.
bool parseTableLine(std::string_view line, std::string& name, int& count) {
    std::size_t at = 0;
    while (at < line.size() && isBlank(line[at])) ++at;
    std::size_t start = at;
    while (at < line.size() && !isBlank(line[at])) ++at;
    if (at == start) return false;
    name.assign(line.substr(start, at - start));
    while (at < line.size() && isBlank(line[at])) ++at;
    bool negative = false;
    if (at < line.size() && (line[at] == '+' || line[at] == '-')) negative = line[at++] == '-';
    long long value = 0;
    std::size_t digits = at;
    // Stops once value passes INT_MAX, so it cannot overflow: 99999999999 stops at 9999999999 and
    // is clamped to 2147483647.
    while (at < line.size() && std::isdigit(static_cast<unsigned char>(line[at])) && value <= INT_MAX)
        value = value * 10 + (line[at++] - '0');
    // No digits after the name means one copy; "-3" is passed on as -3, which SoundClip raises to
    // 1.
    count = 1;
    if (at > digits) count = int(std::clamp<long long>(negative ? -value : value, INT_MIN, INT_MAX));
    return true;
}

}  // namespace

SoundSystem::SoundSystem(Log& log, std::unique_ptr<AudioDevice> device)
    : log_(log), device_(std::move(device)) {
    log_.printf("Initializing DirectSound...");
    // Opened in the body, once all members exist, because the callback uses members declared after
    // device_. A null device leaves deviceOpen_ false.
    deviceOpen_ = device_ && device_->open([this](std::int16_t* out, int frames) { mix(out, frames); });
}

// Closes the device without holding mutex_: a running mix needs it to finish, so a close that
// waits for that mix would hang.
SoundSystem::~SoundSystem() {
    log_.printf("Shutting down DirectSound...");
    // The output thread must be quiet before the clips it reads go.
    if (deviceOpen_) device_->close();
    sounds_.clear();
    device_.reset();
}

void SoundSystem::loadSoundTable(const std::string& path,
                                 const std::function<std::string(const std::string&)>& fileFor) {
    TextFile file(path);
    std::string line;
    while (file.readLine(line)) {
        if (line.empty() || line[0] == ';') continue;
        std::string name;
        int count = 1;
        if (!parseTableLine(line, name, count)) continue;
        const std::string soundPath = "Data/Sound/" + name;
        // The line comes first, so a reason the sound does not load follows it.
        log_.printf("Loading \"%s\" to ID %d...", soundPath.c_str(), soundCount());
        loadSound(soundPath, count, fileFor ? fileFor(soundPath) : soundPath);
    }
}

int SoundSystem::loadSound(const std::string& path, int copies) {
    return loadSound(path, copies, path);
}

int SoundSystem::loadSound(const std::string& path, int copies, const std::string& file) {
    // Decoding happens outside the lock so the output never waits for a file.
    std::unique_ptr<SoundClip> clip;
    // Without an open output the entry is still added, with a null clip, so IDs are the same with
    // or without sound.
    if (deviceOpen_) {
        std::string error;
        clip = SoundClip::load(file, copies, device_->waveDecoder(), &error);
        if (!clip) log_.printf("Unable to load \"%s\": %s", path.c_str(), error.c_str());
    }
    std::lock_guard lock(mutex_);
    // Growing the list can move its entries while mix walks them, hence the lock.
    sounds_.push_back({path, std::move(clip)});
    return int(sounds_.size()) - 1;
}

int SoundSystem::findSound(std::string_view path) const {
    std::lock_guard lock(mutex_);
    for (std::size_t i = 0; i < sounds_.size(); ++i)
        if (sounds_[i].path == path) return int(i);
    return -1;
}

// The caller must hold mutex_, which is not recursive and so is not locked again here. Null means
// an unknown ID or a sound without a clip.
SoundClip* SoundSystem::clipOf(int id) const {
    if (id < 0 || std::size_t(id) >= sounds_.size()) return nullptr;
    return sounds_[std::size_t(id)].clip.get();
}

void SoundSystem::play(int id, bool loop, std::optional<Vec2> at) {
    std::lock_guard lock(mutex_);
    if (muted_) return;
    // Levels are worked out once, at the start, so setListener affects only later plays. A sound
    // 200 units right of the listener has pan 0.5: left 0.5, right 1.
    if (SoundClip* clip = clipOf(id))
        clip->play(loop, random_, at ? placeSound(*at, listener_) : SoundPlacement{});
}

void SoundSystem::setListener(Vec2 centre) {
    std::lock_guard lock(mutex_);
    listener_ = centre;
}

void SoundSystem::stop(int id) {
    std::lock_guard lock(mutex_);
    if (SoundClip* clip = clipOf(id)) clip->stop();
}

void SoundSystem::setMuted(bool muted) {
    std::lock_guard lock(mutex_);
    muted_ = muted;
    if (!muted) return;
    for (SoundEntry& entry : sounds_)
        if (entry.clip) entry.clip->stop();
}

void SoundSystem::flipMutedKeepingSounds() {
    std::lock_guard lock(mutex_);
    // mix does not look at muted_, so copies already sounding play on.
    muted_ = !muted_;
}

bool SoundSystem::isMuted() const {
    std::lock_guard lock(mutex_);
    return muted_;
}

int SoundSystem::soundCount() const {
    std::lock_guard lock(mutex_);
    return int(sounds_.size());
}

std::string SoundSystem::soundPath(int id) const {
    std::lock_guard lock(mutex_);
    return id >= 0 && std::size_t(id) < sounds_.size() ? sounds_[std::size_t(id)].path : std::string();
}

bool SoundSystem::isLoaded(int id) const {
    std::lock_guard lock(mutex_);
    return clipOf(id) != nullptr;
}

int SoundSystem::playingCount(int id) const {
    std::lock_guard lock(mutex_);
    const SoundClip* clip = clipOf(id);
    return clip ? clip->playingCount() : 0;
}

void SoundSystem::mix(std::int16_t* out, int frames) {
    if (frames <= 0) return;
    std::lock_guard lock(mutex_);
    // Zeroed for each block because the clips add to it. 64 copies at full scale sum to about 2.1
    // million, which 16 bits could not hold.
    mixBuffer_.assign(std::size_t(frames) * 2, 0);
    for (SoundEntry& entry : sounds_)
        if (entry.clip) entry.clip->mixInto(mixBuffer_.data(), frames);
    limiter_.process(mixBuffer_.data(), out, frames);
}
