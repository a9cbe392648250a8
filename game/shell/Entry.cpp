#include "game/shell/Entry.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "common/BuildVersion.h"
#include "common/InstallFolders.h"
#include "game/platform/AudioDevice.h"
#include "game/platform/NullRenderer.h"
#include "game/platform/ScriptKeyboard.h"
#include "game/platform/Window.h"
#include "game/platform/d3d/D3DRenderer.h"
#include "game/platform/gl/GLRenderer.h"
#include "game/platform/sdl/SdlAudioDevice.h"
#include "game/platform/sdl/SdlGamepad.h"
#include "game/platform/sdl/SdlKeyboard.h"
#include "game/platform/soft/SoftMemoryOutput.h"
#include "game/shell/Console.h"
#include "game/shell/GameApp.h"
#include "game/shell/Prelog.h"
#include "game/shell/ProgramValues.h"
#include "game/shell/ReportWriter.h"
#include "game/shell/WebAddress.h"

namespace {

// The program's own folder, wherever it was started from.
std::string programFolder(const char* argv0) {
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) exe = std::filesystem::absolute(argv0, ec);
    return exe.parent_path().string();
}

// Every relative path of the game ("Data/...", "Log.txt", "Screenshots/...") is relative to
// the current folder: the program's own folder as built, the player's folder when installed
// (with a "Data" folder for the player's maps, preferences and animations).
void enterFolders(const InstallFolders& folders) {
    std::error_code ec;
    if (!folders.installed) {
        std::filesystem::current_path(folders.programFolder, ec);
    } else if (!folders.playerFolder.empty()) {
        std::filesystem::create_directories(folders.playerFolder + "Data", ec);
        std::filesystem::current_path(folders.playerFolder, ec);
    }
}

// A line for the terminal: control bytes from a map name cannot move the cursor or clear it.
std::string printable(const std::string& text) {
    std::string out;
    for (unsigned char c : text) {
        if (c < 0x20 || c == 0x7f) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", c);
            out += escaped;
        } else {
            out += char(c);
        }
    }
    return out;
}

}  // namespace

int runGame(int argc, char** argv) {
    std::vector<std::string> words(argv + 1, argv + argc);
    CommandLine options = CommandLine::parse(words);
    if (options.help) {
        std::fputs(commandLineHelp(), stdout);
        return 0;
    }
    if (options.version) {
        std::printf("vantors2 %s\n", kBuildVersion);
        return 0;
    }
    if (!options.errors.empty()) {
        for (const std::string& e : options.errors) std::fprintf(stderr, "vantors2: %s\n", e.c_str());
        std::fputs(commandLineHelp(), stderr);
        return 2;
    }
    // The script is read before the program folder becomes current, so a relative path names
    // a file where the user started the game.
    std::unique_ptr<ScriptKeyboard> script;
    if (!options.inputScript.empty()) {
        script = std::make_unique<ScriptKeyboard>();
        std::string problem;
        if (!script->load(options.inputScript, &problem)) {
            std::fprintf(stderr, "vantors2: cannot read the input script %s: %s\n",
                         options.inputScript.c_str(), problem.c_str());
            return 2;
        }
    }
    // So are the recordings and the report named on the command line.
    std::error_code ec;
    const std::string startFolder = std::filesystem::current_path(ec).string();
    if (!ec)
        for (std::string* path : {&options.replay, &options.record, &options.report})
            *path = fromStartFolder(startFolder, *path);
    const InstallFolders folders = findInstallFolders(programFolder(argv[0]));
    enterFolders(folders);

    writePrelog("1\n");
    writePrelog("1\n2\n");
    // The window lives until the application is gone; the renderer draws into it.
    std::unique_ptr<Window> window;
    MemoryLog startLog;
    if (!options.headless) {
        Window::Options windowOptions;
        windowOptions.windowed = options.windowed;
        windowOptions.colourDepth = options.colourDepth;
        window = Window::create(windowOptions, startLog);
        if (window == nullptr) {
            for (const std::string& line : startLog.lines)
                std::fprintf(stderr, "vantors2: %s\n", line.c_str());
            return 0;
        }
    }
    writePrelog("1\n2\n3\n");
    writePrelog("1\n2\n3\n4\n5\n");

    auto app = std::make_unique<GameApp>(options, folders);
    gApp = app.get();
    for (const std::string& line : startLog.lines) app->log().write(line);

    std::unique_ptr<Renderer> renderer;
    // A renderer that could not start draws nothing while the game goes on; its window still
    // shows, and closing it or pressing Escape ends the program.
    bool startFailed = false;
    if (window && options.direct3d) {
        auto d3d = std::make_unique<D3DRenderer>(window.get(), 800, 600, options.colourDepth, app->log());
        if (!d3d->ready()) {
            startFailed = true;
            std::fprintf(stderr, "vantors2: FATAL ERROR: %s\n", d3d->startError().c_str());
        }
        renderer = std::move(d3d);
    } else if (window) {
        auto gl = std::make_unique<GLRenderer>(window.get(), 800, 600, options.colourDepth, app->log());
        if (!gl->ready()) {
            startFailed = true;
            std::fprintf(stderr, "vantors2: FATAL ERROR: %s\n", gl->startError().c_str());
        }
        renderer = std::move(gl);
    } else if (options.direct3d) {
        // Without a window the software back-end still draws every frame, into memory.
        renderer = std::make_unique<D3DRenderer>(std::make_unique<SoftMemoryOutput>(), 800, 600,
                                                 options.colourDepth, app->log());
    } else {
        renderer = std::make_unique<NullRenderer>(app->log());
    }
    app->createRenderer(std::move(renderer));
    if (window) window->hideCursor();

    SdlKeyboard* desktopKeyboard = nullptr;
    std::unique_ptr<KeyboardSource> keyboard;
    if (script) {
        keyboard = std::move(script);
    } else if (window) {
        auto sdl = std::make_unique<SdlKeyboard>();
        desktopKeyboard = sdl.get();
        keyboard = std::move(sdl);
    }
    std::unique_ptr<AudioDevice> audio;
    if (!options.headless) audio = std::make_unique<SdlAudioDevice>();
    app->createInputAndSound(std::move(keyboard), std::move(audio));
    // The desktop's pads play alongside the keyboard; a script or a headless run has none.
    if (window && options.inputScript.empty()) app->setPad(std::make_unique<SdlGamepad>());
    int status = 0;
    const Font* consoleFont = app->console() ? app->console()->font.get() : nullptr;
    if (consoleFont != nullptr && !consoleFont->canDraw()) {
        // Not one font of the system opens: the menus would show no text at all.
        std::fputs("vantors2: No usable font\n", stderr);
        app->log().write("No usable font");
        status = 1;
    } else if (!options.replay.empty()) {
        if (!app->startPlayback(options.replay)) {
            std::fprintf(stderr, "vantors2: %s\n", printable(app->console()->lines.back()).c_str());
            status = 1;
        }
    } else if (!options.map.empty()) {
        app->runConsoleCommand(options.mapCommandWords());
        if (app->world() == nullptr) {
            // The match the command line asked for cannot start: say why where the user looks
            // and end with an error, rather than run the menus (or, headless, forever).
            const std::vector<std::string>& lines = app->console()->lines;
            std::fprintf(stderr, "vantors2: %s\n", printable(lines.back()).c_str());
            status = 1;
        }
    } else if (!options.connect.empty()) {
        app->connectTo(options.connect, true);
    }

    std::int64_t frames = 0;
    bool windowClosed = false;
    while (status == 0 && !app->quitRequested() && !windowClosed) {
        WindowEvent event;
        while (window && window->pollEvent(event)) {
            switch (event.type) {
                case WindowEvent::Quit:
                    windowClosed = true;
                    break;
                case WindowEvent::KeyDown:
                case WindowEvent::KeyUp:
                    if (startFailed && event.isEscapePress()) windowClosed = true;
                    if (desktopKeyboard)
                        desktopKeyboard->feed(event.sdlScancode, event.type == WindowEvent::KeyDown,
                                              event.repeat);
                    break;
                case WindowEvent::MouseButtonDown:
                case WindowEvent::MouseButtonUp:
                    app->mouseButton(event.button, event.type == WindowEvent::MouseButtonDown, event.x,
                                     event.y);
                    break;
                case WindowEvent::MouseWheel:
                    app->mouseWheel(event.wheel);
                    break;
                case WindowEvent::MouseMotion:
                    app->mouseMoved(event.x, event.y);
                    break;
                default:
                    break;
            }
        }
        if (windowClosed) break;
        // The pointer stays in a full-screen window while a match is played with it.
        if (window) window->confinePointer(app->wantsPointerConfined());
        app->frame();
        // The --exec lines run once the first frame has been drawn, as if typed then.
        if (++frames == 1) app->runConsoleLines(options.exec);
        if (options.frames >= 0 && frames >= options.frames) break;
    }

    // A client refused by the host (its map or tables differ) ends with an error.
    if (status == 0) status = app->exitStatus();
    if (status != 0 && app->exitStatus() != 0 && !app->console()->lines.empty())
        std::fprintf(stderr, "vantors2: %s\n", printable(app->console()->lines.back()).c_str());
    bool openSite = app->openWebSiteOnExit();
    if (!options.report.empty() && !writeReport(options.report, app->matchReport(), app->console()->lines)) {
        std::fprintf(stderr, "vantors2: cannot write the report %s\n", options.report.c_str());
        status = 1;
    }
    app.reset();  // the world's destruction still calls the application's services
    gApp = nullptr;
    window.reset();
    if (openSite) {
        // The game's log is closed by now: a failure to open the page is added to its end.
        FileLog exitLog("Log.txt", true);
        openWebAddress(gProgram.webAddress, exitLog);
    }
    return status;
}
