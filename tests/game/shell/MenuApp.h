#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "game/platform/InputSystem.h"
#include "game/platform/MemoryAudioDevice.h"
#include "game/platform/Renderer.h"
#include "game/platform/SoundSystem.h"
#include "game/shell/GameApp.h"
#include "game/shell/ProgramValues.h"
#include "tests/game/platform/WaveBuilder.h"
#include "tests/game/shell/FloorMap.h"
#include "tests/support/ManualKeyboard.h"
#include "tests/support/TestPaths.h"

// The menu sounds a key press started.
struct Heard {
    int clicks = 0;
    int selects = 0;
    bool operator==(const Heard&) const = default;
};

inline void PrintTo(const Heard& h, std::ostream* os) {
    *os << "{clicks " << h.clicks << ", selects " << h.selects << "}";
}

// An application in a folder of its own, at its front end, driven by key presses: the sound
// table holds the two menu sounds and the menu music, so clicks and selects can be heard.
class MenuApp : public testing::Test {
protected:
    TempDir dir;
    std::unique_ptr<ScopedCurrentDir> cwd;
    std::unique_ptr<GameApp> app;
    ManualKeyboard* keys = nullptr;

    void SetUp() override {
        WaveBuilder wave;
        wave.data = WaveBuilder::samples16(std::vector<int>(2000, 1000));
        for (const char* name : {"menu1.wav", "menu3.wav", "MenuMusic.wav"})
            writeFile(dir.file(std::string("Data/Sound/") + name), wave.bytes());
        writeFile(dir.file("Data/VTsnd.stb"), "menu1.wav 2\nmenu3.wav 2\nMenuMusic.wav 1\n");
    }
    void TearDown() override {
        stop();
        cwd.reset();
    }

    // Starts the application on the given renderer (made once the log exists).
    template <typename MakeRenderer>
    void startWith(MakeRenderer makeRenderer) {
        gProgram = ProgramValues{};  // the program-wide values outlive an application
        if (!cwd) cwd = std::make_unique<ScopedCurrentDir>(dir.path());
        app =
            std::make_unique<GameApp>(CommandLine::parse({"--headless", "--fixed-step", "1", "--seed", "5"}));
        app->createRenderer(makeRenderer(app->log()));
        auto keyboard = std::make_unique<ManualKeyboard>();
        keys = keyboard.get();
        app->createInputAndSound(std::move(keyboard), std::make_unique<MemoryAudioDevice>());
    }
    void stop() { app.reset(); }

    // Presses and releases each key, one frame for each.
    void tap(std::initializer_list<int> codes) {
        for (int code : codes) {
            keys->press(code);
            keys->release(code);
            app->frame();
        }
    }
    void tapTimes(int code, int times) {
        for (int i = 0; i < times; ++i) tap({code});
    }
    // Presses one key and reports the menu sounds it started.
    Heard tapHearing(int code) {
        app->stopSound("menu1.wav");
        app->stopSound("menu3.wav");
        tap({code});
        SoundSystem& sound = *app->sound();
        return {sound.playingCount(app->soundId("menu1.wav")), sound.playingCount(app->soundId("menu3.wav"))};
    }
    // Types letters with the shift key held.
    void typeUpper(const std::string& letters) {
        keys->press(KeyCode::LeftShift);
        for (char c : letters) tap({letter(c)});
        keys->release(KeyCode::LeftShift);
        app->frame();
    }

    static int letter(char c) { return KeyCode::A + (c >= 'a' ? c - 'a' : c - 'A'); }
    FrontEnd& menu() { return app->frontEnd(); }

    // A floor with two spawn points under the given title, as a map file of the maps folder.
    void writeMap(const std::string& fileName, const std::string& title) const {
        writeFloorMap(dir.file("Data/Maps/" + fileName), title);
    }
};
