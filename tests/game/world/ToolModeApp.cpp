/*
 * Runs the game application in a temporary folder and passes scripted input to it. The constructor
 * prepares the folder, makes it current, and then creates the application, its renderer and its
 * input, in that order. Input calls go straight to the application or the manual keyboard, and
 * frame() lets the application act on them. With the built-in recorder, textsDrawn() reads what
 * the latest frame drew.
 */
#include "tests/game/world/ToolModeApp.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "game/platform/AudioDevice.h"
#include "game/shell/CommandLine.h"
#include "game/shell/ProgramValues.h"

ToolModeApp::ToolModeApp(bool withSprites, const RendererMaker& makeRenderer) {
    namespace fs = std::filesystem;
    fs::create_directories(dir_.path() / "Data/Maps");
    if (withSprites) {
        const char* run = std::getenv("VT_RUN_DIR");
        EXPECT_NE(run, nullptr);
        if (run != nullptr) {
            // The copies come before the change of folder, so a relative VT_RUN_DIR still resolves
            // from where the test was started.
            fs::copy_file(fs::path(run) / "Data/VTgfx.gtb", dir_.path() / "Data/VTgfx.gtb");
            fs::copy(fs::path(run) / "Data/Images", dir_.path() / "Data/Images", fs::copy_options::recursive);
        }
    }
    cd_ = std::make_unique<ScopedCurrentDir>(dir_.path());
    // The program values are global; resetting them keeps one instance's settings out of the next.
    gProgram = ProgramValues{};
    app_ = std::make_unique<GameApp>(CommandLine::parse({"--headless", "--fixed-step", "1", "--seed", "3"}));
    if (makeRenderer) {
        app_->createRenderer(makeRenderer(app_->log()));
    } else {
        auto renderer = std::make_unique<RecordingRenderer>(app_->log());
        // Ownership moves to the application below, so the plain pointer is taken first. With a
        // caller's renderer it stays null, which frame() and textsDrawn() check.
        recorder_ = renderer.get();
        app_->createRenderer(std::move(renderer));
    }
    auto keyboard = std::make_unique<ManualKeyboard>();
    keys_ = keyboard.get();
    app_->createInputAndSound(std::move(keyboard), nullptr);
}

ToolModeApp::~ToolModeApp() {
    // The application ends first, while its folder still exists and is current.
    app_.reset();
}

void ToolModeApp::writeMap(const std::string& name, const GameMap& map) const {
    std::string bytes;
    map.writeMap(bytes);
    writeFile(dir_.file("Data/Maps/" + name), bytes);
}

bool ToolModeApp::start(const std::string& mapName, int players) {
    return app_->startMatch(mapName, "ffa", players) && app_->world() != nullptr;
}

void ToolModeApp::frame() {
    if (recorder_ != nullptr) recorder_->clear();
    app_->frame();
}

void ToolModeApp::frames(int count) {
    for (int i = 0; i < count; ++i) frame();
}

void ToolModeApp::tap(int keyCode) {
    keys_->press(keyCode);
    keys_->release(keyCode);
    frame();
}

void ToolModeApp::moveMouse(float x, float y) {
    app_->mouseMoved(x, y);
}

void ToolModeApp::buttonDown(int button, float x, float y) {
    app_->mouseButton(button, true, x, y);
}

void ToolModeApp::buttonUp(int button, float x, float y) {
    app_->mouseButton(button, false, x, y);
}

void ToolModeApp::click(int button, float x, float y) {
    buttonDown(button, x, y);
    buttonUp(button, x, y);
}

void ToolModeApp::console(const std::string& line) {
    app_->executeConsoleLine(line);
}

std::vector<std::string> ToolModeApp::textsDrawn() const {
    std::vector<std::string> texts;
    if (recorder_ == nullptr) return texts;
    for (const auto& call : recorder_->calls)
        if (call.op == RecordingRenderer::Op::Text || call.op == RecordingRenderer::Op::TextInRect)
            texts.push_back(call.text);
    return texts;
}
