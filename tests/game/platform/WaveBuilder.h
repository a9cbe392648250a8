#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Builds RIFF WAVE files byte by byte, so tests can also write broken ones.
struct WaveBuilder {
    int formatTag = 1;
    int channels = 1;
    int rate = 22050;
    int bits = 16;
    std::string formatExtra;  // for other formats: the bytes after the extra-size field
    std::string data;
    std::string chunksBeforeData;
    long long dataSizeField = -1;  // -1: the real size
    int blockAlignField = -1;      // -1: a frame's bytes, as PCM has it

    static void put16(std::string& s, int v) {
        s += char(v & 0xff);
        s += char((v >> 8) & 0xff);
    }
    static void put32(std::string& s, std::uint32_t v) {
        put16(s, int(v & 0xffff));
        put16(s, int(v >> 16));
    }
    static std::string samples16(const std::vector<int>& values) {
        std::string s;
        for (int v : values) put16(s, v);
        return s;
    }

    std::string bytes() const {
        std::string fmt;
        put16(fmt, formatTag);
        put16(fmt, channels);
        put32(fmt, std::uint32_t(rate));
        const int blockAlign = blockAlignField < 0 ? channels * bits / 8 : blockAlignField;
        put32(fmt, std::uint32_t(rate * blockAlign));
        put16(fmt, blockAlign);
        put16(fmt, bits);
        if (formatTag != 1) {
            put16(fmt, int(formatExtra.size()));
            fmt += formatExtra;
        }
        std::string body = "WAVE";
        body += "fmt ";
        put32(body, std::uint32_t(fmt.size()));
        body += fmt;
        body += chunksBeforeData;
        body += "data";
        put32(body, dataSizeField < 0 ? std::uint32_t(data.size()) : std::uint32_t(dataSizeField));
        body += data;
        std::string file = "RIFF";
        put32(file, std::uint32_t(body.size()));
        return file + body;
    }
};
