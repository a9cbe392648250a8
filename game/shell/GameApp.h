#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/InstallFolders.h"
#include "game/platform/Geometry.h"
#include "game/platform/KeyListener.h"
#include "game/platform/Log.h"
#include "game/platform/PadReader.h"
#include "game/platform/PadState.h"
#include "game/replay/RecordedPerson.h"
#include "game/replay/Recording.h"
#include "game/shell/CommandLine.h"
#include "game/shell/ConsoleCommandTable.h"
#include "game/shell/FrontEnd.h"
#include "game/shell/KeyboardSoldierInput.h"
#include "game/shell/MapList.h"
#include "game/shell/Preferences.h"
#include "game/world/GameType.h"
#include "game/world/MatchReport.h"
#include "game/world/MatchServices.h"

class Console;
class InputSystem;
class FrameTimer;
class GameWorld;
class Renderer;
class SoundSystem;
class SpriteTable;
class AudioDevice;
class KeyboardSource;
class MatchPlayback;
class MatchRecorder;
class NetPlay;
struct NetFrame;
struct MatchSetup;
struct Welcome;
struct RecordingHeader;
struct Sprite;

// The application: owns every subsystem, runs the frame, routes keys, and is the services of the
// matches it makes (each world is given it; nothing below the shell reaches the application
// any other way).
// Its work, one job a file: GameApp.cpp makes and deletes the subsystems, GameAppFrame.cpp runs
// the frame and routes keys and the mouse, GameAppMatches.cpp starts and ends matches, records
// and plays them back, GameAppCommands.cpp runs console lines and the shell's commands, and
// GameAppServices.cpp is the services a match is given.
class GameApp final : public KeyListener, public MatchServices {
public:
    // Construction: prelog marks, the log, preferences, the random seed, the timer, the map list.
    // folders: where the shipped data and the player's files are (as built: all in the current
    // folder).
    explicit GameApp(const CommandLine& options, InstallFolders folders = {});
    // Shutdown: preferences written, then the subsystems deleted, the world first.
    ~GameApp() override;
    GameApp(const GameApp&) = delete;
    GameApp& operator=(const GameApp&) = delete;

    // Takes the renderer (drawing into the window, or the headless one), then makes the sprite
    // table and the console on it.
    void createRenderer(std::unique_ptr<Renderer> renderer);
    // Makes the input and sound systems over the given keyboard and audio device.
    void createInputAndSound(std::unique_ptr<KeyboardSource> keyboard, std::unique_ptr<AudioDevice> audio);
    // One frame: clock, keyboard, then the world or the front end.
    void frame();
    // Opens "Data/Maps/" + mapName and starts a match on it ("new.vtm" opens an empty map in the
    // map editor). typeWord "team" makes a team match, "ctf" capture the flag, anything else
    // free-for-all; the match runs to fragLimit, or to the world's own limit without one. The
    // match (or playback) that runs ends once the new map has read. False when the map does not
    // open or read: no world is made then, and what ran goes on.
    bool startMatch(const std::string& mapName, const std::string& typeWord, int maxClients,
                    std::optional<int> fragLimit = std::nullopt);
    // Plays back the recording at path (a match of its own, recorded steps and keys in place
    // of the clock and the keyboard). False, with a console and log line and no world made,
    // when the file is no recording of this version or its map is missing or has changed.
    bool startPlayback(const std::string& path);
    bool playingBack() const { return playback_ != nullptr; }
    // Recorded frames per drawn frame while playing back (1, 2 or 4); 1 otherwise.
    int playbackSpeed() const;
    // Whether the console counts as open for the match: the recording's console while playing
    // back (the viewer's own opening it changes nothing), the console otherwise.
    bool consoleOpenForPlay() const;
    // Mouse buttons in logical screen units; they reach the world when one exists. A button
    // event also moves the mouse position there.
    void mouseButton(int button, bool down, float x, float y);
    // The mouse moved to a point in logical screen units (outside 0..800 x 0..600 over the bars
    // of a letterboxed window).
    void mouseMoved(float x, float y);
    // The mouse wheel turned by notches (away from the player positive).
    void mouseWheel(int notches);
    // The game pad the person at this machine plays with (the desktop's controllers, or a
    // test's); without one the pad reads as released.
    void setPad(std::unique_ptr<PadSource> pad);
    // Whether a match is paused (P).
    bool paused() const { return paused_; }
    // Whether the pointer should stay inside the window: a match in play.
    bool wantsPointerConfined() const;
    // The last mouse position in whole logical units, as the tool modes read the cursor.
    Vec2 mousePosition() const override { return mouse_; }
    bool pointerInUse() const override { return mouseEverMoved_; }
    // The running match's report, or the last finished one's; empty before any match.
    std::optional<MatchReport> matchReport() const;

    // The services of a match (the printf helpers spriteId, playSound, printToConsole and
    // logLine come with them).
    float frameDelta() const override;
    float framesPerSecond() const override;
    float gameSpeed() const override;
    void setSpeedTarget(float target) override;
    float averageFrameStep() const override;
    void restartFrameAverage() override;
    bool effectsAllowed(int level) const override;
    // 0 without a sprite table; null for an unknown id or without a table.
    int spriteIndex(std::string_view name) override;
    const Sprite* sprite(int id) const override;
    int soundId(const std::string& name) const override;
    void playSoundId(int id, bool loop) override;
    void playSoundIdAt(int id, bool loop, Vec2 at) override;
    void setSoundListener(Vec2 centre) override;
    void stopSound(const std::string& name) override;
    void printConsoleLine(std::string_view text) override;
    bool consoleOpen() const override { return consoleOpenForPlay(); }
    // Draws the replay line while playing back and the console panel (when it is open).
    void drawConsole() override;
    Log& log() override { return *log_; }
    // Whether a key is held now; false without a keyboard.
    bool isKeyDown(int keyCode) const override;
    Renderer& renderer() override { return *renderer_; }
    bool hasRenderer() const { return renderer_ != nullptr; }
    MatchPreferences matchPreferences() const override;
    // The name soldier 0 shows: in a network match the name of the person who drives it on
    // every peer alike ("Bot" on a dedicated host), else this player's.
    const std::string& playerName() const override;
    void addMatchCommand(std::string name, std::string help, CommandHandler run) override;

    // The player's options (Data/Prefs.dat).
    const Preferences& preferences() const;
    // The held controls of the keyboard the match reads (the recording's while playing back).
    SoldierInput& keyboardInput() { return keyboardInput_; }

    // Key routing, called by the input system for every key event of the frame.
    void keyDown(int keyCode, int scanCode) override;
    void keyUp(int keyCode, int scanCode) override;
    void executeCommand(int command);
    // A console line submitted with Enter.
    void executeConsoleLine(const std::string& line);
    // Console lines from the command line: each is printed and run as if typed, and what
    // they print goes to the log as well.
    void runConsoleLines(const std::vector<std::string>& lines);
    // One console command given as its words; what it prints goes to the log as well.
    void runConsoleCommand(const std::vector<std::string>& words);

    // Network play. The next match this program starts is hosted on the port (0: the system
    // picks one, which the log names).
    void hostMatches(std::uint16_t port);
    // Connects to a host's match ("ADDRESS" or "ADDRESS:PORT") and joins it once welcomed. A
    // refused client started with --connect ends the program with status 1.
    void connectTo(const std::string& address, bool fromCommandLine);
    // Leaves the network match (or ends it, on the host) with a line for the console and log.
    void leaveNetworkMatch(const std::string& line);
    bool inNetworkMatch() const { return net_ != nullptr; }
    NetPlay* netPlay() const { return net_.get(); }
    // The status the program should end with (1 after a refused --connect).
    int exitStatus() const { return exitStatus_; }

    InputSystem* input() const { return input_.get(); }
    SoundSystem* sound() const { return sound_.get(); }
    SpriteTable* sprites() const { return sprites_.get(); }
    GameWorld* world() const { return currentWorld_.get(); }
    Console* console() const { return console_.get(); }
    FrameTimer* timer() const { return timer_.get(); }
    bool quitScreenShown() const { return quitScreenShown_; }
    bool quitRequested() const { return quitRequested_; }
    void requestQuit() { quitRequested_ = true; }
    bool openWebSiteOnExit() const { return openWebSiteOnExit_; }
    const std::vector<MapListEntry>& mapList() const { return mapList_; }
    int screen() const { return frontEnd_.screen; }
    // The console's commands; the shell's and the world's are added at construction.
    ConsoleCommandTable& consoleCommands() { return commands_; }

    // Hooks of the front-end menus.
    FrontEnd& frontEnd() { return frontEnd_; }
    void setPlayerName(const std::string& name) { playerName_ = name; }
    void rescanMapList();
    // Sets the fixed command bindings again from the action keys as they are now, taking the
    // commands off the keys they were on.
    void resetCommandBindings();
    void showQuitScreen() { quitScreenShown_ = true; }

    // The path to read for a game file named like "Data/Maps/arena.vtm": the player's copy when
    // there is one, else the shipped one.
    std::string dataFile(const std::string& relative) const override {
        return findDataFile(folders_, relative);
    }

private:
    void keyDownHandler(int keyCode);
    // The front end clears to black, a match to white (the colour the renderer starts with).
    void useBlackClear(bool black);
    void endWorld();
    void addShellConsoleCommands();
    void logConsoleLinesFrom(std::size_t first);
    void mapCommand(const std::vector<std::string>& words);
    void saveCommand(const std::vector<std::string>& words);
    void bindCommandKeys(InputSystem& input);
    // Starts a match of a game type on a map; a header plays the match back from a recording.
    bool startMatchOfType(const std::string& mapName, int type, int maxClients, std::optional<int> fragLimit,
                          const RecordingHeader* playback);
    // Ends the recording, the playback and the match that run, for a match that starts at once.
    void endMatchForNext();
    void runWorldFrame();
    void playbackFrame();
    // Gives back what the playback replaced (keyboard, preferences, player name).
    void stopPlayback();
    // Writes the running match's recording and ends it.
    void finishRecording();
    void replayCommand(const std::vector<std::string>& words);
    void placeMouse(float x, float y);
    // The mouse, wheel and pad of the person at this machine this frame (live play only).
    RecordedPerson gatherPlayerInput();
    // What the person's mouse, wheel and pad do this frame, live or recorded: commands on the
    // presses, the menus' keys, the held actions and the aim the soldier reads.
    void applyPlayerInput(const RecordedPerson& input);
    void padPress(int press);
    // Whether the match takes aiming and firing from the mouse and the pad now.
    bool matchTakesPointing() const;
    // Whether a recording of the format before these controls plays (they are off then).
    bool olderRecordingPlays() const;
    void togglePause();
    // The world's report with what the network match adds: the role, the people, the desyncs,
    // and each soldier's peer.
    MatchReport reportOfWorld() const;
    void addNetConsoleCommands();
    void netFrame();
    void hostFrame();
    void clientFrame();
    // Runs one frame of the lockstep on the world: its events and input, then the frame.
    void runNetFrame(const NetFrame& frame);
    void startClientMatch(const Welcome& welcome);
    // After a match started: it becomes the hosted network match when hosting is on.
    void startHosting(std::uint32_t seed);
    // The keys of this machine while a network match runs: its person's go out to the host.
    void netKeyDown(int keyCode, int scanCode);
    // This machine's person's input of the frame in a network match: its keys, and its mouse's
    // aim, buttons and wheel and its pad's state unless the console is open.
    RecordedPerson ownNetInput();
    // The key bound to each of the twelve actions, 0 without an input system; a recording and a
    // network join carry them.
    std::array<std::uint8_t, RecordingFormat::kActionCount> actionKeys() const;
    // Records the network match that starts, on the host and on every client alike.
    void recordNetworkMatch(const MatchSetup& setup);
    // Says goodbye and drops the network match; the world (if any) stays for the caller.
    void closeNetwork();
    void netLine(const std::string& line);
    // Whether a console command is refused in a network match (it would change the match on
    // one machine only); says so.
    bool refusedInNetworkMatch(const std::vector<std::string>& words);

    std::unique_ptr<Renderer> renderer_;
    std::unique_ptr<InputSystem> input_;
    std::unique_ptr<SoundSystem> sound_;
    std::unique_ptr<FrameTimer> timer_;
    std::unique_ptr<SpriteTable> sprites_;
    std::unique_ptr<GameWorld> currentWorld_;
    std::unique_ptr<Console> console_;
    bool openWebSiteOnExit_ = false;
    bool quitRequested_ = false;
    bool quitScreenShown_ = false;
    std::string playerName_ = "Player";
    std::unique_ptr<FileLog> log_;
    std::vector<MapListEntry> mapList_;
    // The front-end menus and their state: menu row, credit ticker, screen.
    FrontEnd frontEnd_{*this};
    std::optional<MatchReport> lastReport_;
    ConsoleCommandTable commands_;
    bool blackClear_ = false;
    std::unique_ptr<MatchRecorder> recorder_;
    std::unique_ptr<MatchPlayback> playback_;
    // Playbacks that ended during a keyboard poll they were listening to; deleted next frame.
    std::vector<std::unique_ptr<MatchPlayback>> retiredPlaybacks_;
    InstallFolders folders_;
    std::string recordPath_;          // --record FILE; empty records to "Demos/"
    bool quitAfterPlayback_ = false;  // headless: the program ends with the playback
    bool inFrameInput_ = false;       // between the frame's tick and the world's frame
    bool dispatchingRecorded_ = false;
    float tickSpeedTarget_ = 1.0f;  // the target the frame's tick moved the speed toward
    Vec2 mouse_{400, 300};
    std::unique_ptr<PadSource> pad_;
    PadReader padReader_;
    bool mouseMovedThisFrame_ = false;
    bool mouseEverMoved_ = false;
    std::uint8_t heldMouseButtons_ = 0;  // bit 0 left, bit 1 right, as the desktop holds them
    int wheelNotches_ = 0;
    std::uint8_t lastMouseButtons_ = 0;  // of the last input applied
    bool paused_ = false;
    std::unique_ptr<NetPlay> net_;
    std::optional<std::uint16_t> hostPort_;
    int netLoss_ = 0;
    int exitStatus_ = 0;
    bool headless_ = false;
    // The client is setting up the host's match: it is not hosted or recorded here.
    bool startingClientMatch_ = false;
    // --name: the name of this run; the preferences keep the player's own.
    std::string savedPlayerName_;
    // The client runs the host's set-up; its own preferences come back at the end.
    std::optional<Preferences> netSavedPreferences_;
    std::string soldierZeroName_;
    KeyboardSoldierInput keyboardInput_{[this] { return input_.get(); }};
};

// The one application object, made by the entry.
extern GameApp* gApp;
