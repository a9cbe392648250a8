#include "content/sound/SoundSource.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <sstream>

namespace {

constexpr int kRate = 22050;
constexpr double kPi = 3.14159265358979323846;
// No sound of the list lasts longer than this.
constexpr double kMaxSeconds = 60;
// Every stroke of a chime rings to its end, so making one costs samples x strokes.
constexpr std::size_t kMaxChimeStrokes = 16;
// The loudest peak a sound may ask for, a little below full scale.
constexpr double kMaxVolume = 0.95;
// Looped sounds blend their last this-many seconds into their start.
constexpr double kLoopBlend = 0.05;

const char* const kKinds[] = {"tone", "chime", "noise", "shot", "click",
                              "boom", "buzz",  "hiss",  "hum",  "music"};

double noteHz(double note) {
    return 440.0 * std::pow(2.0, (note - 69) / 12.0);
}

// A one-pole low-pass filter: follows its input with a cut-off frequency.
struct LowPass {
    double value = 0;
    double step(double in, double hz) {
        value += (1.0 - std::exp(-2 * kPi * hz / kRate)) * (in - value);
        return value;
    }
};

void put(std::vector<std::uint8_t>& out, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(std::uint8_t(v >> (8 * i)));
}

}  // namespace

bool writeWave(const std::string& path, const std::vector<float>& samples) {
    std::vector<std::uint8_t> out;
    auto dataSize = std::uint32_t(samples.size() * 2);
    out.insert(out.end(), {'R', 'I', 'F', 'F'});
    put(out, 36 + dataSize, 4);
    out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    put(out, 16, 4);
    put(out, 1, 2);  // PCM
    put(out, 1, 2);  // mono
    put(out, kRate, 4);
    put(out, kRate * 2, 4);
    put(out, 2, 2);
    put(out, 16, 2);
    out.insert(out.end(), {'d', 'a', 't', 'a'});
    put(out, dataSize, 4);
    for (float s : samples) {
        double v = std::fmax(-1.0, std::fmin(1.0, double(s)));
        put(out, std::uint32_t(std::uint16_t(std::int16_t(std::lround(v * 32767)))), 2);
    }
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(out.data()), std::streamsize(out.size()));
    return bool(file);
}

bool loopsSeamlessly(const std::string& kind) {
    return kind == "hiss" || kind == "hum" || kind == "music";
}

bool readSoundLine(const std::string& line, SoundSpec& spec, std::string& error) {
    std::istringstream words(line);
    spec = SoundSpec{};
    if (!(words >> spec.name >> spec.copies >> spec.kind >> spec.seconds)) {
        error = "a sound needs a name, copies, a kind and a length";
        return false;
    }
    double v;
    while (words >> v) spec.args.push_back(v);
    if (!words.eof()) {
        error = "a word where a number belongs";
        return false;
    }
    bool known = false;
    for (const char* kind : kKinds) known = known || spec.kind == kind;
    if (!known) {
        error = "unknown kind " + spec.kind;
        return false;
    }
    for (double a : spec.args)
        if (!std::isfinite(a)) {
            error = "a number that is not finite";
            return false;
        }
    if (spec.kind != "music") {
        if (spec.args.empty()) {
            error = "a volume is missing";
            return false;
        }
        spec.volume = spec.args.back();
        spec.args.pop_back();
    }
    const bool stepped = spec.kind == "music" || spec.kind == "chime";
    double total = spec.seconds * (stepped ? double(spec.args.size()) : 1.0) + spec.ringSeconds;
    if (!(spec.seconds > 0) || !(total <= kMaxSeconds) || spec.copies < 1 || spec.copies > 64) {
        error = "a length or copies out of range";
        return false;
    }
    if (!(spec.volume > 0) || spec.volume > kMaxVolume) {
        error = "a volume outside 0 to 0.95 (it would clip)";
        return false;
    }
    if (stepped && spec.args.empty()) {
        error = "no notes";
        return false;
    }
    if (spec.kind == "chime" && spec.args.size() > kMaxChimeStrokes) {
        error = "more than " + std::to_string(kMaxChimeStrokes) + " strokes in a chime";
        return false;
    }
    return true;
}

namespace {

std::vector<float> music(const SoundSpec& spec, std::mt19937& noise) {
    std::uniform_real_distribution<double> white(-1.0, 1.0);
    const int n = int(spec.seconds * kRate);
    const int release = std::max(1, std::min(n / 4, kRate / 100));  // every step ends silent
    std::vector<float> s;
    LowPass hat;
    for (std::size_t step = 0; step < spec.args.size(); ++step) {
        const double note = spec.args[step];
        const double f = note > 0 ? noteHz(note) : 0;
        for (int i = 0; i < n; ++i) {
            double t = double(i) / kRate;
            double gate = std::fmin(1.0, t * 200) * std::fmin(1.0, double(n - 1 - i) / release);
            double v = 0;
            if (f > 0) {
                // A plucked voice: a sine with a little of its octave and fifth, dying away.
                double env = std::exp(-t * 5.0);
                v += env * (0.6 * std::sin(2 * kPi * f * t) + 0.2 * std::sin(2 * kPi * f * 2 * t) +
                            0.1 * std::sin(2 * kPi * f * 3 * t));
                // The bass an octave and a fifth below, held.
                v += 0.25 * std::sin(2 * kPi * f / 3 * t) * std::exp(-t * 2.0);
            }
            // The beat: a kick on every fourth step, a closed hat on the others.
            if (step % 4 == 0) {
                double kf = 110 * std::exp(-t * 25) + 45;
                v += 0.5 * std::exp(-t * 18) * std::sin(2 * kPi * kf * t);
            } else if (step % 2 == 0) {
                double w = white(noise);
                v += 0.15 * std::exp(-t * 60) * (w - hat.step(w, 6000));
            }
            s.push_back(float(v * gate));
        }
    }
    return s;
}

// The samples of one effect, `n` long, before the level is set.
std::vector<float> effect(const SoundSpec& spec, int n, std::mt19937& noise) {
    std::uniform_real_distribution<double> white(-1.0, 1.0);
    const std::string& kind = spec.kind;
    const std::vector<double>& a = spec.args;
    const double seconds = spec.seconds;
    const double from = a.size() > 0 ? a[0] : 440, to = a.size() > 1 ? a[1] : from;
    std::vector<float> s;
    double phase = 0, phase2 = 0;
    LowPass low, low2;
    for (int i = 0; i < n; ++i) {
        const double t = double(i) / kRate;  // seconds from the start
        const double u = double(i) / n;      // 0 to 1 over the sound
        double v = 0;
        if (kind == "tone") {
            phase += 2 * kPi * (from + (to - from) * u) / kRate;
            v = std::sin(phase) * (1 - u) * (1 - u);
        } else if (kind == "chime") {
            // Each stroke rings on under the next: partials of a small bell.
            for (std::size_t k = 0; k < a.size(); ++k) {
                double ts = t - double(k) * seconds;
                if (ts < 0) continue;
                double f = noteHz(a[k]), env = std::exp(-ts * 7.0) * std::fmin(1.0, ts * 400);
                v += env * (std::sin(2 * kPi * f * ts) +
                            0.4 * std::sin(2 * kPi * f * 2.76 * ts) * std::exp(-ts * 10) +
                            0.2 * std::sin(2 * kPi * f * 5.4 * ts) * std::exp(-ts * 20));
            }
        } else if (kind == "noise") {
            v = low.step(white(noise), from + (to - from) * u) * (1 - u) * (1 - u);
        } else if (kind == "shot") {
            // The crack: bright noise gone in a quarter of the length.
            double crack = low.step(white(noise), from) * std::exp(-t / (seconds * 0.18));
            // The thump: a sine falling an octave, gone in half the length.
            phase += 2 * kPi * to * (1.0 - 0.5 * u) / kRate;
            double thump = std::sin(phase) * std::exp(-t / (seconds * 0.3));
            // The tail: dull noise echoing away.
            double tail = low2.step(white(noise), 600) * 2.0 * (1 - u) * (1 - u);
            v = 1.6 * crack + 0.7 * thump + 0.4 * tail;
        } else if (kind == "click") {
            for (double at : {0.0, seconds * 0.55}) {
                double tc = t - at;
                if (tc < 0) continue;
                double tick = tc < 0.004 ? white(noise) : 0;
                v += 0.6 * tick + std::sin(2 * kPi * from * tc) * std::exp(-tc * 120) +
                     0.5 * std::sin(2 * kPi * from * 1.5 * tc) * std::exp(-tc * 200);
            }
        } else if (kind == "boom") {
            double body = low.step(white(noise), from + (to - from) * std::sqrt(u)) * 3.0;
            phase += 2 * kPi * (55 - 20 * u) / kRate;
            double rumble = std::sin(phase) * (0.6 + 0.4 * low2.step(white(noise), 8) * 8);
            double env = std::fmin(1.0, t * 300) * std::exp(-t / (seconds * 0.3));
            v = env * (body + 0.8 * rumble);
        } else if (kind == "buzz") {
            phase += 2 * kPi * (from + (to - from) * u) / kRate;
            v = (std::sin(phase) > 0 ? 0.6 : -0.6) * (1 - u) * (1 - u);
        } else if (kind == "hiss") {
            // Noise with its low part taken away, fluttering a little like a flame.
            double w = white(noise);
            phase += 2 * kPi * 7 / kRate;
            v = (w - low.step(w, from)) * (0.8 + 0.2 * std::sin(phase));
        } else {  // hum: a roar of low noise with a slow swell
            phase += 2 * kPi * from / kRate;
            phase2 += 2 * kPi * 3 / kRate;
            v = low.step(white(noise), to) * 3.0 * (0.8 + 0.2 * std::sin(phase2)) +
                0.15 * std::sin(phase * 0.05);
        }
        s.push_back(float(v));
    }
    return s;
}

}  // namespace

std::vector<float> synthesise(const SoundSpec& spec, std::mt19937& noise) {
    std::vector<float> s;
    if (spec.kind == "music") {
        s = music(spec, noise);
    } else {
        const double seconds =
            spec.kind == "chime" ? spec.seconds * double(spec.args.size()) + spec.ringSeconds : spec.seconds;
        const int n = int(seconds * kRate);
        const int blend = loopsSeamlessly(spec.kind) ? std::min(n / 2, int(kLoopBlend * kRate)) : 0;
        s = effect(spec, n + blend, noise);
        if (blend > 0) {
            // The sound runs on past its end; that run-on fades into the start, so the last
            // sample is followed by what would have come next.
            for (int i = 0; i < blend; ++i) {
                float w = float(i) / float(blend);
                s[std::size_t(i)] = s[std::size_t(i)] * w + s[std::size_t(n + i)] * (1 - w);
            }
            s.resize(std::size_t(n));
        } else {
            // Effects start and end at silence: a short rise and fall at the edges.
            const int edge = std::min(n / 4, kRate / 400);
            for (int i = 0; i < edge; ++i) {
                float w = float(i) / float(edge);
                s[std::size_t(i)] *= w;
                s[std::size_t(n - 1 - i)] *= w;
            }
        }
    }
    float peak = 0;
    for (float v : s) peak = std::max(peak, std::fabs(v));
    if (peak > 0)
        for (float& v : s) v = float(double(v) / double(peak) * spec.volume);
    return s;
}
