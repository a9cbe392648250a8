// Network play: hosting and joining matches, the lockstep's frames on the world, this machine's
// keys in a network match, and the console's network commands.

#include <unistd.h>
#include <chrono>
#include <cmath>

#include "game/net/HandshakeCheck.h"
#include "game/net/MessageCodec.h"
#include "game/net/NetAddress.h"
#include "game/net/NetProtocol.h"
#include "game/platform/InputSystem.h"
#include "game/platform/Random.h"
#include "game/shell/Console.h"
#include "game/shell/FrameTimer.h"
#include "game/shell/GameApp.h"
#include "game/shell/MatchPlayback.h"
#include "game/shell/MatchRecorder.h"
#include "game/shell/NetPlay.h"
#include "game/shell/ProgramValues.h"
#include "game/world/ConsoleWords.h"
#include "game/world/GameWorld.h"
#include "game/world/WorldChecksum.h"

namespace {

// Milliseconds with fractions on the steady clock. Where it counts from has no meaning, so only
// the difference of two readings is of use, and setting the system's time cannot make it jump.
double nowMs() {
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

// The loss generator of a test starts from the clock and the process, never from the match's.
std::uint64_t lossSeed() {
    // The process number fills the bits from 32 up, so two processes that read the same clock
    // value still get different seeds.
    return std::uint64_t(nowMs() * 1000.0) ^ (std::uint64_t(getpid()) << 32);
}

// The bound commands that netKeyDown does not run itself: it has already queued the key as own
// input, and the command takes effect when a frame brings that key back.
bool isPersonCommand(int command) {
    return command == KeyCommand::FirePrimary || command == KeyCommand::FireSecondary ||
           command == KeyCommand::Crouch || command == KeyCommand::NextWeapon ||
           command == KeyCommand::PrevWeapon;
}

}  // namespace

// With people in the match soldier 0 need not be this machine's person, so its name comes from the
// frames (runNetFrame and playbackFrame keep it). Without a world, as for a client still at the
// handshake, it is the player's own name.
const std::string& GameApp::playerName() const {
    const bool people = net_ || (playback_ && playback_->people);
    return people && currentWorld_ ? soldierZeroName_ : playerName_;
}

// The console may be missing, but the log gets the line either way.
void GameApp::netLine(const std::string& line) {
    if (console_) console_->printText(line);
    log_->write(line);
}

// Needs a world. endWorld calls this before closeNetwork, because the peers' numbers and the
// network's figures are read from net_ and are gone once it is closed.
MatchReport GameApp::reportOfWorld() const {
    MatchReport r = currentWorld_->report();
    if (net_) {
        r.network = net_->report();
        for (SoldierReport& s : r.soldiers) s.peer = net_->peerOfSoldier(s.playerIndex);
    } else if (playback_ && playback_->people) {
        // A network match played back: no network of its own, its people's recorded peers.
        for (SoldierReport& s : r.soldiers) s.peer = playback_->people->peerOfSoldier(s.playerIndex);
    }
    return r;
}

// Nothing listens yet: startHosting opens the port when a match starts. It leaves hostPort_ set,
// so matches started after that one are hosted too.
void GameApp::hostMatches(std::uint16_t port) {
    hostPort_ = port;
}

void GameApp::startHosting(std::uint32_t seed) {
    // startMatchOfType ends here for each match that is not a playback. Without a port the match
    // stays an ordinary one, and a client's copy of a host's match must not be hosted in its turn.
    if (!hostPort_ || startingClientMatch_ || !currentWorld_) return;
    std::string error;
    std::unique_ptr<NetConnection> connection =
        NetConnection::listen(*hostPort_, NetProtocol::kMaxClients, &error);
    // A port that cannot be opened does not end the match: it goes on unhosted, with the keyboard
    // still on soldier 0 and the recorder it started with.
    if (!connection) {
        netLine("Cannot host on port " + std::to_string(*hostPort_) + ": " + error + ".");
        return;
    }
    if (netLoss_ > 0) connection->setLoss(netLoss_, lossSeed());
    const Preferences& prefs = gProgram.preferences;
    MatchSetup setup;
    // The generator's state from before the world was made, not as it stands now. A client seeds
    // with it and then makes its own world from the same draws.
    setup.seed = seed;
    setup.mapName = currentWorld_->mapName();
    setup.gameType = currentWorld_->gameType();
    setup.players = std::min(currentWorld_->soldierCount(), 128);
    setup.fragLimit = currentWorld_->fragLimit();
    setup.graphicsQuality = prefs.graphicsQuality;
    setup.dynamicEffectsScaling = prefs.dynamicEffectsScaling;
    setup.botChat = prefs.botChat;
    setup.arcadeMode = prefs.arcadeMode;
    const ActionKeys keys = actionKeys();
    // Read now, since the connection moves into the session below and this pointer is empty
    // afterwards.
    const std::uint16_t port = connection->port();
    // A dedicated host's soldier 0 is a bot like the others.
    const int ownSoldier = headless_ ? -1 : 0;
    auto host = std::make_unique<HostSession>(
        std::move(connection),
        handshakeOfFiles([this](const std::string& p) { return dataFile(p); }, setup.mapName), setup,
        playerName_, keys, ownSoldier, [this](const std::string& line) { netLine(line); });
    net_ = std::make_unique<NetPlay>(std::move(host));
    // The host's own person is number 0; -1 says that this machine has no person in the match.
    net_->ownNumber = ownSoldier >= 0 ? 0 : -1;
    soldierZeroName_ = "Bot";
    currentWorld_->setLockstep(true);
    // The keyboard no longer drives soldier 0 directly. The host's keys now reach it as a client's
    // do, through the frames, so that each peer applies them at the same point.
    currentWorld_->setPersonInput(0, nullptr);
    recordNetworkMatch(setup);
    netLine("Hosting " + setup.mapName + " on port " + std::to_string(port) + ".");
}

// An entry is the key bound to that action; without an input system they all stay 0.
std::array<std::uint8_t, RecordingFormat::kActionCount> GameApp::actionKeys() const {
    std::array<std::uint8_t, RecordingFormat::kActionCount> keys{};
    if (input_)
        for (int a = 0; a < RecordingFormat::kActionCount; ++a)
            keys[std::size_t(a)] = std::uint8_t(input_->keyOfAction(a));
    return keys;
}

// Takes the place of the recorder that startMatchOfType has just made, which has no frames yet.
// Set net_->ownNumber before the call, because the header copies it.
void GameApp::recordNetworkMatch(const MatchSetup& setup) {
    // Every peer records the match the same: the host's set-up and the frames as they ran.
    RecordingHeader h;
    h.version = RecordingFormat::kVersion;
    h.network = true;
    h.seed = setup.seed;
    h.mapName = setup.mapName;
    const Handshake files =
        handshakeOfFiles([this](const std::string& p) { return dataFile(p); }, setup.mapName);
    // startPlayback compares this size and hash with the map file it finds, and refuses the
    // recording if either differs.
    h.mapSize = files.mapSize;
    h.mapHash = files.mapHash;
    h.gameType = setup.gameType;
    h.players = setup.players;
    h.fragLimit = setup.fragLimit;
    h.graphicsQuality = setup.graphicsQuality;
    h.dynamicEffectsScaling = setup.dynamicEffectsScaling;
    h.botChat = setup.botChat;
    h.arcadeMode = setup.arcadeMode;
    h.playerName = playerName_;
    // playbackFrame looks up this number to choose whose soldier the camera follows.
    h.ownPeer = net_ ? net_->ownNumber : -1;
    h.keyOfAction = actionKeys();
    recorder_ = std::make_unique<MatchRecorder>(std::move(h));
}

// The address is checked before anything ends, so a mistyped one leaves the running match alone.
// The match does end before the connection is tried, so a failure there leaves the player at the
// menu. A failed join from the command line also quits with exit status 1, while one from the
// console only prints its line.
void GameApp::connectTo(const std::string& text, bool fromCommandLine) {
    std::optional<NetAddress> address = NetAddress::parse(text, NetProtocol::kDefaultPort);
    if (!address) {
        netLine("Give the host as ADDRESS or ADDRESS:PORT.");
        if (fromCommandLine) {
            exitStatus_ = 1;
            quitRequested_ = true;
        }
        return;
    }
    // A client still at the handshake has a network but no world, so the network is closed by
    // itself first. The closeNetwork inside endWorld then finds nothing to do.
    if (net_) closeNetwork();
    if (currentWorld_) endWorld();
    std::string error;
    std::unique_ptr<NetConnection> connection = NetConnection::connect(address->host, address->port, &error);
    if (!connection) {
        netLine("Cannot connect to " + text + ": " + error + ".");
        if (fromCommandLine) {
            exitStatus_ = 1;
            quitRequested_ = true;
        }
        return;
    }
    if (netLoss_ > 0) connection->setLoss(netLoss_, lossSeed());
    const ActionKeys keys = actionKeys();
    // No map is known at this point, so the session gets a function that makes the handshake once
    // it has a map's name.
    auto client = std::make_unique<ClientSession>(
        std::move(connection),
        [this](const std::string& mapName) {
            return handshakeOfFiles([this](const std::string& p) { return dataFile(p); }, mapName);
        },
        playerName_, keys);
    net_ = std::make_unique<NetPlay>(std::move(client));
    net_->fromCommandLine = fromCommandLine;
    netLine("Connecting to " + address->host + ":" + std::to_string(address->port) + "...");
}

// With a world, endWorld takes the report and closes the network itself. Either way net_ is
// destroyed on return, so a caller that holds a reference into it must return at once.
void GameApp::leaveNetworkMatch(const std::string& line) {
    if (!net_) return;
    if (!line.empty()) netLine(line);
    if (currentWorld_)
        endWorld();
    else
        closeNetwork();
}

void GameApp::closeNetwork() {
    if (!net_) return;
    // Taken out of net_ first, so that anything asking during the goodbye sees no network and a
    // second call returns at once. The session itself lives until this function ends.
    std::unique_ptr<NetPlay> net = std::move(net_);
    if (net->isHost()) {
        HostSession& host = *net->host();
        log_->printf("Network match: %u frames, %llu bytes sent, %d clients at the end.",
                     unsigned(host.framesMade()),
                     static_cast<unsigned long long>(host.connection().bytesSent()), host.clientCount());
        // The clients get every frame made, then the goodbye.
        host.end(1000);
    } else {
        net->client()->leave("");
        if (net->client()->refused() && net->fromCommandLine) exitStatus_ = 1;
        // With headless_ set the program ends with the client's session, whatever the reason.
        // Otherwise only a refused join from the command line ends it.
        if (headless_ || (net->client()->refused() && net->fromCommandLine)) quitRequested_ = true;
    }
    // startClientMatch put the host's settings over the player's own, and this brings the player's
    // back. A host never fills this, so its preferences stay as they are.
    if (netSavedPreferences_) {
        gProgram.preferences = *netSavedPreferences_;
        netSavedPreferences_.reset();
    }
}

void GameApp::netFrame() {
    if (net_->isHost())
        hostFrame();
    else
        clientFrame();
}

void GameApp::hostFrame() {
    NetPlay& net = *net_;
    HostSession& host = *net.host();
    // One frame every 12.5 ms; the clients' messages are taken while the host waits.
    double now = nowMs();
    // Zero marks the first frame, which is due at once.
    if (net.nextFrameAt == 0) net.nextFrameAt = now;
    while (now < net.nextFrameAt) {
        // The wait is rounded up to whole milliseconds and kept from 1 to 13: 12.5 left waits 13,
        // and 0.2 left waits 1. Rounded down, the last fraction would be a wait of 0 and the loop
        // would spin.
        host.service(std::uint32_t(std::clamp(std::ceil(net.nextFrameAt - now), 1.0, 13.0)),
                     std::int64_t(now));
        now = nowMs();
    }
    // A host that is already late skips the loop above, so this pass without a wait makes sure the
    // clients' messages are still taken each frame.
    host.service(0, std::int64_t(now));
    // Counted from when the frame was due, not from now, so small delays do not add up: a frame
    // due at 100.0 that starts at 100.5 still leaves the next one due at 112.5.
    net.nextFrameAt += NetProtocol::kFrameMilliseconds;
    // After a stall the host goes on from now rather than make up the frames in a burst.
    if (now - net.nextFrameAt > NetProtocol::kMaxInputWaitMilliseconds) net.nextFrameAt = now;

    timer_->step(1.0f);
    inFrameInput_ = true;
    if (input_) input_->poll(*this);
    inFrameInput_ = false;
    // A key in this poll can end the match, and then host and net refer to a destroyed session.
    if (!net_ || !currentWorld_) return;
    // Added before the frame is made, so the host's own input is part of this very frame.
    host.addOwnInput(ownNetInput());
    const NetFrame frame = host.makeFrame();
    runNetFrame(frame);
    // The frame may have ended the match, so both are checked again. Frames count from 0: were the
    // interval 100, sums would go out after frames 99, 199 and so on, the same frames at which
    // runNetFrame takes the client's sums.
    if (net_ && currentWorld_ && (frame.number + 1) % NetProtocol::kChecksumInterval == 0)
        host.sendChecksum(frame.number, worldChecksum(*currentWorld_, gRandom.state()));
}

void GameApp::clientFrame() {
    NetPlay& net = *net_;
    ClientSession& client = *net.client();
    const bool waiting = client.framesWaiting() == 0;
    // Waiting for a frame paces the client to the host: one pass a frame.
    client.service(waiting ? 13 : 0, std::int64_t(nowMs()));
    if (client.state() == ClientSession::kEnded) {
        leaveNetworkMatch(client.reason());
        return;
    }
    if (!currentWorld_) {
        if (std::optional<Welcome> welcome = client.takeWelcome()) {
            startClientMatch(*welcome);
        } else {
            // Still at the handshake: the menus as they are.
            tickSpeedTarget_ = timer_->speedTarget;
            timer_->tick();
            if (input_) input_->poll(*this);
            return;
        }
        // A map that did not open, or a match that ended while catching up, has closed the
        // network, and client is then no longer valid.
        if (!net_ || !currentWorld_) return;
    }
    if (input_) input_->poll(*this);
    // A key can leave the match here too, which destroys what net and client refer to.
    if (!net_ || !currentWorld_) return;
    client.sendInput(ownNetInput(), std::int64_t(nowMs()));
    // Taken before the loop below empties the queue, so it keeps the longest backlog seen.
    net.framesBehindMax = std::max(net.framesBehindMax, int(client.framesWaiting()));
    // Frames that came in a burst run at once: a client that fell behind catches up.
    NetFrame frame;
    while (net_ && currentWorld_ && client.nextFrame(frame)) runNetFrame(frame);
}

RecordedPerson GameApp::ownNetInput() {
    const bool typing = console_ && console_->isOpen();
    // While the console is open an empty key state goes out, so letters typed there do not move
    // the soldier. The queued keys are taken either way.
    RecordedPerson own = net_->takeOwnInput(input_ && !typing ? input_->keyState() : KeyboardSource::State{});
    const RecordedPerson pointing = gatherPlayerInput();
    // The pad's Start and its answers to the match's question are this machine's own.
    PadState pad;
    pad.buttons = pointing.padButtons;
    pad.axes = pointing.padAxes;
    // Runs even while typing, so the pad's own presses still work with the console open.
    for (int press : padReader_.read(pad).presses) padPress(press);
    // Aim, mouse and pad are left out of what is sent while the console is open.
    if (typing) return own;
    own.aimAngle = pointing.aimAngle;
    own.mouseButtons = pointing.mouseButtons;
    own.wheel = pointing.wheel;
    own.padButtons = pointing.padButtons;
    own.padAxes = pointing.padAxes;
    return own;
}

void GameApp::startClientMatch(const Welcome& welcome) {
    const MatchSetup& s = welcome.setup;
    // The host's set-up, never this machine's own.
    netSavedPreferences_ = gProgram.preferences;
    Preferences& prefs = gProgram.preferences;
    prefs.graphicsQuality = s.graphicsQuality;
    prefs.dynamicEffectsScaling = s.dynamicEffectsScaling;
    prefs.botChat = s.botChat;
    prefs.arcadeMode = s.arcadeMode;
    // Seeded before the match starts, because startMatchOfType without a recording goes on with
    // the generator and the clock's speed as they stand.
    gRandom.seed(s.seed);
    timer_->speed = 1.0f;
    timer_->speedTarget = 1.0f;
    // startMatchOfType ends in startHosting, and this flag stops a machine with a host port set
    // from hosting the match it is joining.
    startingClientMatch_ = true;
    const bool started = startMatchOfType(s.mapName, s.gameType, s.players, s.fragLimit, nullptr);
    startingClientMatch_ = false;
    // Leaving also puts back the preferences saved above, by way of closeNetwork.
    if (!started || !currentWorld_) {
        leaveNetworkMatch("The host's map " + s.mapName + " does not open here.");
        return;
    }
    net_->ownNumber = welcome.peer;
    soldierZeroName_ = "Bot";
    currentWorld_->setLockstep(true);
    currentWorld_->setPersonInput(0, nullptr);
    recordNetworkMatch(s);
    netLine("Joined the match on " + s.mapName + " as player " + std::to_string(welcome.peer) + ".");
    // The match so far, run as fast as it goes before it shows.
    net_->catchingUp = true;
    for (const NetFrame& frame : welcome.frames) {
        // Each frame can end the match, by its result or by a failed checksum, so this is asked
        // before every one.
        if (!net_ || !currentWorld_) return;
        runNetFrame(frame);
    }
    if (net_) net_->catchingUp = false;
}

// Needs both a network and a world. The order is the one playbackFrame repeats: the people's
// events and input, the camera, the clock, then the world's frame. Changing it here alone would
// make recordings play back differently.
void GameApp::runNetFrame(const NetFrame& frame) {
    NetPlay& net = *net_;
    RecordedFrame recorded;
    net.applyFrame(
        frame, *currentWorld_, [this](const std::string& line) { netLine(line); },
        recorder_ ? &recorded : nullptr);
    if (recorder_) recorder_->addFrame(recorded);
    soldierZeroName_ = net.people().soldierZeroName();
    // A machine without a soldier of its own has a negative number here and watches soldier 0.
    currentWorld_->setViewedSoldier(std::max(net.ownSoldier(), 0));
    timer_->speedTarget = 1.0f;
    // The step comes from the frame, not from this machine's clock, so each peer moves its world
    // by the same amount.
    timer_->step(frame.step);
    ++net.framesRun;
    // Worked out before the world runs, because the frame can end the match and destroy net. The
    // host takes no part: it sends its sums from hostFrame.
    const bool checks = !net.isHost() && (frame.number + 1) % NetProtocol::kChecksumInterval == 0;
    runWorldFrame();
    if (!checks || !net_ || !currentWorld_) return;
    // The generator's state is part of the sum, so a peer that has drawn a different number of
    // random values is found even while its world still looks the same.
    const std::uint64_t sum = worldChecksum(*currentWorld_, gRandom.state());
    net.ownChecksums.push_back({frame.number, sum});
    // The host's sums can arrive after the client has run those frames, so own sums wait in order,
    // oldest first. With 99 and 199 waiting and only the host's 99 here, 99 is compared and
    // dropped, and 199 waits for a later check.
    while (!net.ownChecksums.empty()) {
        std::optional<std::uint64_t> host = net.client()->checksumOf(net.ownChecksums.front().first);
        if (!host) break;
        const bool same = *host == net.ownChecksums.front().second;
        // Copied before pop_front removes the entry, as the message below still needs it.
        const std::uint32_t at = net.ownChecksums.front().first;
        net.ownChecksums.pop_front();
        if (!same) {
            ++net.desyncs;
            netLine("Out of sync with the host at frame " + std::to_string(at) + ".");
            leaveNetworkMatch("Out of sync with the host");
            return;
        }
    }
}

void GameApp::netKeyDown(int keyCode, int scanCode) {
    // Every key this machine's person presses goes out; the frames bring the bound ones back
    // to the person's soldier on every peer alike.
    net_->addOwnKey(scanCode, true);
    const int command = input_ ? input_->pressCommandOf(scanCode) : 0;
    if (isPersonCommand(command)) return;
    // Runs straight away on this machine, without passing through a frame.
    if (command == KeyCommand::Screenshot) {
        currentWorld_->command(command);
        return;
    }
    // The remaining commands would act on this machine's world alone, while the peers' worlds have
    // to stay equal for their checksums to agree.
    if (command != KeyCommand::None) {
        printToConsole("%s", "The tool modes are off in a network match.");
        return;
    }
    // Comes after the bound commands, so an X bound to one of the soldier's actions still works.
    if (keyCode == letterKey('X')) {
        printToConsole("%s", "Slow motion is off in a network match.");
        return;
    }
    // Escape then Y leaves (on the host: ends the match for everyone); F5, Tab and the end
    // question are this machine's own.
    currentWorld_->keyDown(keyCode);
}

// Asked before a command runs, for typed lines and for runConsoleCommand alike. True means the
// player has been told and the command must not run; outside a network match nothing is refused.
bool GameApp::refusedInNetworkMatch(const std::vector<std::string>& words) {
    if (!net_ || words.empty()) return false;
    static constexpr const char* kRefused[] = {"god",    "give",     "fraglimit", "mapname",
                                               "editor", "animator", "maxclients"};
    for (const char* name : kRefused)
        if (words[0] == name) {
            printToConsole("%s", (words[0] + " is not allowed in a network match.").c_str());
            return true;
        }
    return false;
}

void GameApp::addNetConsoleCommands() {
    using Words = std::vector<std::string>;
    commands_.add("host", "host [PORT] - the next match you start is hosted for others to join", false,
                  [this](const Words& words) {
                      std::optional<std::uint16_t> port = NetProtocol::kDefaultPort;
                      // The default port stands only when no word is given; a word that is no port
                      // empties it and leads to the message below.
                      if (words.size() > 1) port = NetAddress::parsePort(words[1]);
                      if (!port) {
                          printToConsole("%s", "Give a port from 0 to 65535.");
                          return;
                      }
                      hostMatches(*port);
                      printToConsole("The next match you start is hosted on port %d.", int(*port));
                  });
    commands_.add("connect", "connect ADDRESS[:PORT] - joins the match of a host", false,
                  [this](const Words& words) {
                      if (words.size() < 2) {
                          printToConsole("%s", "Not enough parameter thingies...");
                          return;
                      }
                      connectTo(words[1], false);
                  });
    commands_.add(
        "disconnect", "disconnect - leaves the network match (the host ends it)", false,
        [this](const Words&) {
            if (!net_)
                printToConsole("%s", "Not in a network match.");
            else
                leaveNetworkMatch(net_->isHost() ? "You ended the network match." : "You left the match.");
        });
    commands_.add("players", "players - the people of the network match", false, [this](const Words&) {
        if (!net_) {
            printToConsole("%s", "Not in a network match.");
            return;
        }
        for (const auto& p : net_->players()) {
            // The host knows the round trip of each person, found by number. A client knows only
            // its own link to the host, so it shows a time for person 0 and 0 ms for the others.
            std::uint32_t rtt = 0;
            if (net_->isHost()) {
                for (const NetPerson& person : net_->host()->people())
                    if (person.number == p->number()) rtt = person.roundTrip;
            } else if (p->number() == 0) {
                rtt = net_->client()->connection().roundTrip(0);
            }
            printToConsole("%d %s: soldier %d, %u ms", p->number(), p->name().c_str(), p->soldier(),
                           unsigned(rtt));
        }
    });
    commands_.add("say", "say TEXT - a chat line everyone in the network match sees", false,
                  [this](const Words& words) {
                      if (!net_) {
                          printToConsole("%s", "Not in a network match.");
                          return;
                      }
                      std::string text;
                      // The words after the command are joined again with single spaces: "say good
                      // game" sends "good game".
                      for (std::size_t i = 1; i < words.size(); ++i) text += (i > 1 ? " " : "") + words[i];
                      if (net_->isHost())
                          net_->host()->say(text);
                      else
                          net_->client()->say(text);
                  });
}
