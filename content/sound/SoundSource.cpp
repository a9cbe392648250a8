#include "content/sound/SoundSource.h"

#include <cmath>
#include <cstdint>
#include <fstream>
#include <sstream>

namespace {

constexpr int kRate = 22050;
constexpr double kPi = 3.14159265358979323846;
// No sound of the list lasts longer than this.
constexpr double kMaxSeconds = 60;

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

bool readSoundLine(const std::string& line, SoundSpec& spec, std::string& error) {
    std::istringstream words(line);
    spec = SoundSpec{};
    if (!(words >> spec.name >> spec.copies >> spec.kind >> spec.seconds)) {
        error = "a sound needs a name, copies, a kind and a length";
        return false;
    }
    double v;
    while (words >> v) spec.args.push_back(v);
    if (spec.kind != "music" && spec.args.size() >= 3) {
        spec.volume = spec.args.back();
        spec.args.pop_back();
    }
    const bool known = spec.kind == "tone" || spec.kind == "noise" || spec.kind == "buzz" || spec.kind == "hum" ||
                       spec.kind == "music";
    double total = spec.seconds * (spec.kind == "music" ? double(spec.args.size()) : 1.0);
    if (!known || !(spec.seconds > 0) || !(total <= kMaxSeconds) || spec.copies < 1 || spec.copies > 64 ||
        !std::isfinite(spec.volume)) {
        error = "unknown kind, or a length, copies or volume out of range";
        return false;
    }
    for (double a : spec.args)
        if (!std::isfinite(a)) {
            error = "a number that is not finite";
            return false;
        }
    return true;
}

std::vector<float> synthesise(const SoundSpec& spec, std::mt19937& noise) {
    const std::string& kind = spec.kind;
    const double seconds = spec.seconds;
    const std::vector<double>& args = spec.args;
    const double volume = spec.volume;
    std::vector<float> s;
    std::uniform_real_distribution<double> white(-1.0, 1.0);
    if (kind == "music") {
        // args: the notes, each `seconds` long, plucked with a soft square-and-sine voice
        for (double note : args) {
            int n = int(seconds * kRate);
            double f = note > 0 ? 440.0 * std::pow(2.0, (note - 69) / 12.0) : 0;
            for (int i = 0; i < n; ++i) {
                double t = double(i) / kRate;
                double env = std::exp(-t * 6.0) * std::fmin(1.0, t * 200);
                double v = f > 0 ? 0.7 * std::sin(2 * kPi * f * t) + 0.3 * (std::sin(2 * kPi * f * 2 * t) > 0 ? 1 : -1) * 0.3
                                 : 0;
                s.push_back(float(v * env * volume));
            }
        }
        return s;
    }
    int n = int(seconds * kRate);
    double from = args.size() > 0 ? args[0] : 440, to = args.size() > 1 ? args[1] : from;
    double phase = 0, low = 0;
    for (int i = 0; i < n; ++i) {
        double t = double(i) / n;
        double f = from + (to - from) * t;
        double fade = kind == "hum" ? 1.0 : (1.0 - t) * (1.0 - t);
        double attack = std::fmin(1.0, double(i) / 100.0);
        phase += 2 * kPi * f / kRate;
        double v = 0;
        if (kind == "tone") {
            v = std::sin(phase);
        } else if (kind == "buzz") {
            v = std::sin(phase) > 0 ? 0.6 : -0.6;
        } else {  // noise and hum: white noise through a one-pole low-pass at f
            double a = 1.0 - std::exp(-2 * kPi * f / kRate);
            low += a * (white(noise) - low);
            v = low * 2.5;
            if (kind == "hum") v = v * 0.8 + 0.2 * std::sin(phase * 0.1);
        }
        s.push_back(float(v * fade * attack * volume));
    }
    return s;
}
