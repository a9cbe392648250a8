#include "game/weapons/WeaponValues.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace weaponvalues {

namespace {

// One decimal integer from p; false when the text does not start with one. Numbers beyond the
// range of an int are held at its ends.
bool parseInt(const char*& p, int& value) {
    char* end = nullptr;
    errno = 0;
    long v = std::strtol(p, &end, 10);
    if (end == p) return false;
    if (v > INT_MAX) v = INT_MAX;
    if (v < INT_MIN) v = INT_MIN;
    value = int(v);
    p = end;
    return true;
}

// One decimal number from p; false when the text does not start with one or the number is
// not finite ("nan", "inf" or too large for a float), which no weapon can use.
bool parseFloat(const char*& p, float& value) {
    char* end = nullptr;
    float v = std::strtof(p, &end);
    if (end == p || !std::isfinite(v)) return false;
    value = v;
    p = end;
    return true;
}

}  // namespace

void readInt(const std::string& text, int& value) {
    const char* p = text.c_str();
    parseInt(p, value);
}

void readIntPair(const std::string& text, int& first, int& second) {
    const char* p = text.c_str();
    if (parseInt(p, first) && *p == ',') {
        ++p;
        parseInt(p, second);
    }
}

void readFloat(const std::string& text, float& value) {
    const char* p = text.c_str();
    parseFloat(p, value);
}

int readFloatPair(const std::string& text, float& first, float& second) {
    const char* p = text.c_str();
    if (!parseFloat(p, first)) return 0;
    if (*p != ',') return 1;
    ++p;
    return parseFloat(p, second) ? 2 : 1;
}

}  // namespace weaponvalues
