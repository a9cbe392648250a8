// Turns sounds.txt into WAV files (22,050 Hz, mono, 16-bit PCM) and the sound table that
// lists them with their numbers of copies.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 22050;
constexpr double kPi = 3.14159265358979323846;

void put(std::vector<std::uint8_t>& out, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(std::uint8_t(v >> (8 * i)));
}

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

std::vector<float> synth(const std::string& kind, double seconds, const std::vector<double>& args, double volume,
                         std::mt19937& noise) {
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

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: mksounds SOUNDS.TXT SOUND-FOLDER TABLE.STB\n");
        return 2;
    }
    std::ifstream in(argv[1]);
    if (!in) {
        std::fprintf(stderr, "mksounds: cannot read %s\n", argv[1]);
        return 1;
    }
    std::ofstream table(argv[3], std::ios::binary);
    table << "; Sound table: file name and the number of copies that may sound at once\r\n";
    std::mt19937 noise(1234);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream words(line);
        std::string name, kind;
        int copies = 1;
        double seconds = 0, volume = 0.5;
        words >> name >> copies >> kind >> seconds;
        std::vector<double> args;
        double v;
        while (words >> v) args.push_back(v);
        if (kind != "music" && args.size() >= 3) {
            volume = args.back();
            args.pop_back();
        }
        if (name.empty() || kind.empty()) continue;
        if (!writeWave(std::string(argv[2]) + "/" + name, synth(kind, seconds, args, kind == "music" ? 0.5 : volume, noise))) {
            std::fprintf(stderr, "mksounds: cannot write %s\n", name.c_str());
            return 1;
        }
        table << name << " " << copies << "\r\n";
    }
    return table ? 0 : 1;
}
