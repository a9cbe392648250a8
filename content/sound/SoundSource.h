#pragma once

#include <random>
#include <string>
#include <vector>

// One sound of the readable sound list: "name copies kind seconds args... volume". The volume
// is the peak level of the finished sound (0 to 0.95 of full scale); music gives no volume.
//   tone FROM TO:    a sine sweeping from one pitch to the other, fading out (menu blips)
//   chime NOTES...:  bell strokes, one every `seconds`, as MIDI note numbers (pickups)
//   noise FROM TO:   white noise through a low-pass sweeping between two cut-offs, fading out
//   shot CRACK THUMP: a gunshot: a noise crack low-passed at CRACK Hz and a falling thump
//                    starting at THUMP Hz, both dying away fast
//   click PITCH:     a reload: two metallic clicks ringing at PITCH Hz, the second at 55 %
//   boom FROM TO:    an explosion: a rumble and a sweeping low-passed noise with a long tail
//   buzz FROM TO:    a square wave sweep, fading out
//   hiss CUT:        a steady high-passed noise with a slow flutter, made to loop (jetpack)
//   hum FROM TO:     a steady noisy roar, made to loop (flame)
//   music NOTES...:  a loop of steps, each `seconds` long, as MIDI notes with 0 for a rest,
//                    over a quiet beat; every step ends silent, so the loop joins smoothly
struct SoundSpec {
    std::string name;
    int copies = 1;
    std::string kind;
    double seconds = 0;
    std::vector<double> args;
    double volume = 0.5;
    // How long a chime rings on after its last stroke.
    double ringSeconds = 0.5;
};

// Reads one line of the list; false with the fault in `error` for a line that does not read,
// an unknown kind, a volume that is missing or would clip, more than a minute of sound, or a
// chime of more than 16 strokes.
bool readSoundLine(const std::string& line, SoundSpec& spec, std::string& error);
// Whether the kind is made to be played looped (its end joins its start).
bool loopsSeamlessly(const std::string& kind);
// The samples of the sound, mono at 22,050 Hz, with their peak at the spec's volume.
std::vector<float> synthesise(const SoundSpec& spec, std::mt19937& noise);
// Writes samples as a 16-bit mono PCM WAV file at 22,050 Hz.
bool writeWave(const std::string& path, const std::vector<float>& samples);
