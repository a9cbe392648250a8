// Turns sounds.txt into WAV files (22,050 Hz, mono, 16-bit PCM) and the sound table that
// lists them with their numbers of copies.
#include <cstdio>
#include <fstream>
#include <string>

#include "content/sound/SoundSource.h"

int main(int argc, char** argv) {
    // The program name plus three arguments make 4. Status 2 means wrong usage, 1 a failure while
    // reading or writing.
    if (argc != 4) {
        std::fprintf(stderr, "usage: mksounds SOUNDS.TXT SOUND-FOLDER TABLE.STB\n");
        return 2;
    }
    std::ifstream in(argv[1]);
    if (!in) {
        std::fprintf(stderr, "mksounds: cannot read %s\n", argv[1]);
        return 1;
    }
    // Binary mode keeps the "\r\n" written below as it is on platforms that translate line ends.
    std::ofstream table(argv[3], std::ios::binary);
    table << "; Sound table: file name and the number of copies that may sound at once\r\n";
    // The fixed seed gives the generator the same starting state on each run.
    std::mt19937 noise(1234);
    std::string line, error;
    // The count goes up for skipped lines too, so an error message gives the line's true place in
    // the source.
    for (int number = 1; std::getline(in, line); ++number) {
        if (line.empty() || line[0] == '#') continue;
        SoundSpec spec;
        if (!readSoundLine(line, spec, error)) {
            std::fprintf(stderr, "%s:%d: %s\n", argv[1], number, error.c_str());
            return 1;
        }
        if (!writeWave(std::string(argv[2]) + "/" + spec.name, synthesise(spec, noise))) {
            std::fprintf(stderr, "mksounds: cannot write %s\n", spec.name.c_str());
            return 1;
        }
        table << spec.name << " " << spec.copies << "\r\n";
    }
    return table ? 0 : 1;
}
