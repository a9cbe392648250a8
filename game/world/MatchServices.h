#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "game/platform/Geometry.h"
#include "game/world/MatchPreferences.h"

class Log;
class Renderer;
struct Sprite;

// What a match needs of the program that runs it, and nothing more: the frame clock, sprite and
// sound look-ups and playing, console and log lines, the keys and the mouse of the match's own
// input, the renderer, the options a match reads, where its data files are, and the place where
// the match's console commands are added. The application implements it and gives it to every world it makes;
// the world hands it on to what it owns (soldiers, weapons and world objects reach it through the world they
// are given). A test gives a stand-in, so a match runs without an application.
class MatchServices {
public:
    using CommandHandler = std::function<void(const std::vector<std::string>& words)>;

    virtual ~MatchServices() = default;

    // The step every moving thing multiplies by this frame: the clock's ticks of 1/80 s times
    // the game-speed scale.
    virtual float frameDelta() const = 0;
    virtual float framesPerSecond() const = 0;
    // The game-speed scale alone (1 normal, moving toward 0.25 in slow motion) and its target.
    virtual float gameSpeed() const = 0;
    virtual void setSpeedTarget(float target) = 0;
    // The clock's average step since the match started, and its restart.
    virtual float averageFrameStep() const = 0;
    virtual void restartFrameAverage() = 0;
    // Whether a decorative object of effect level 0, 1 or 2 may be made this frame.
    virtual bool effectsAllowed(int level) const = 0;

    // The sprite table's index of a name, 0 when it is not in the table; a sprite by index, null
    // for an unknown one.
    virtual int spriteIndex(std::string_view name) = 0;
    virtual const Sprite* sprite(int id) const = 0;
    // Formats a sprite name with printf rules (at most 255 characters) and looks it up.
    int spriteId(const char* format, ...) __attribute__((format(printf, 2, 3)));

    // A sound of the sound table by its file name in "Data/Sound/", or -1; playing it (nothing
    // for -1 or while sound is off) and stopping every copy of it.
    virtual int soundId(const std::string& name) const = 0;
    virtual void playSoundId(int id, bool loop) = 0;
    virtual void stopSound(const std::string& name) = 0;
    void playSound(const std::string& name, bool loop) { playSoundId(soundId(name), loop); }
    // A sound that happens at a map point: panned and faded by where it is from the listener.
    // Without a sound of its own placing, a program plays it as a sound of the screen.
    virtual void playSoundIdAt(int id, bool loop, Vec2 at) {
        (void)at;
        playSoundId(id, loop);
    }
    void playSoundAt(const std::string& name, bool loop, Vec2 at) { playSoundIdAt(soundId(name), loop, at); }
    // Where the listener of placed sounds is: the centre of the match's camera.
    virtual void setSoundListener(Vec2 centre) { (void)centre; }

    // One line printed to the console as it stands (nothing without a console).
    virtual void printConsoleLine(std::string_view text) = 0;
    // Formats a line with printf rules and prints it; an empty format prints nothing.
    void printToConsole(const char* format, ...) __attribute__((format(printf, 2, 3)));
    // Whether the console counts as open for the match: keys typed into it are held keys too,
    // which must not also move or fire the soldiers.
    virtual bool consoleOpen() const = 0;
    // Draws the console (and what the program shows over it) into the match's frame.
    virtual void drawConsole() = 0;
    virtual Log& log() = 0;
    // Formats a line with printf rules and appends it to the log; an empty format writes nothing.
    void logLine(const char* format, ...) __attribute__((format(printf, 2, 3)));

    // Whether a key of the match's own keyboard is held now (the debug view, the animator's
    // speed keys); false without one.
    virtual bool isKeyDown(int keyCode) const = 0;
    // The mouse in whole logical screen units, where the tool modes read their cursor.
    virtual Vec2 mousePosition() const = 0;
    // Whether a mouse has been moved since the program started: only then does the match draw
    // a crosshair at its point (a game played on keys or a pad alone shows none).
    virtual bool pointerInUse() const { return false; }
    virtual Renderer& renderer() = 0;
    virtual MatchPreferences matchPreferences() const = 0;
    // The path to read for a game file named like "Data/VTwep.wtb": the player's copy when
    // there is one, else the shipped one.
    virtual std::string dataFile(const std::string& relative) const = 0;
    // The name of the person who plays soldier 0.
    virtual const std::string& playerName() const = 0;

    // Adds a console command of the match: it runs only while a match runs.
    virtual void addMatchCommand(std::string name, std::string help, CommandHandler run) = 0;
};
