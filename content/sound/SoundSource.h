#pragma once

#include <random>
#include <string>
#include <vector>

// One sound of the readable sound list: "name copies kind seconds args... [volume]".
//   tone: a sine sweeping from one pitch to the other, fading out
//   noise: white noise through a low-pass that sweeps from one cut-off to the other, fading out
//   buzz: a square wave sweep, fading out
//   hum: a steady noisy drone for loops (jetpack, flame), no fade
//   music: a loop of notes, each `seconds` long, as MIDI numbers with 0 for a rest
struct SoundSpec {
    std::string name;
    int copies = 1;
    std::string kind;
    double seconds = 0;
    std::vector<double> args;
    double volume = 0.5;
};

// Reads one line of the list; false with the fault in `error` for a line that does not read
// or asks for more than a minute of sound.
bool readSoundLine(const std::string& line, SoundSpec& spec, std::string& error);
// The samples of the sound, mono at 22,050 Hz, -1..1.
std::vector<float> synthesise(const SoundSpec& spec, std::mt19937& noise);
// Writes samples as a 16-bit mono PCM WAV file at 22,050 Hz.
bool writeWave(const std::string& path, const std::vector<float>& samples);
