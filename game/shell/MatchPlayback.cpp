/*
 * Sets up a recorded match with an input system of its own and turns the viewer's key presses into
 * stop, console or speed requests.
 */
#include "game/shell/MatchPlayback.h"

#include "game/platform/InputSystem.h"

MatchPlayback::MatchPlayback(RecordingReader reader, std::string path, ViewerKey viewerKey)
    : reader_(std::move(reader)), path_(std::move(path)), viewerKey_(std::move(viewerKey)) {
    // No keyboard: the recorded states and events are handed to it frame by frame.
    input_ = std::make_unique<InputSystem>(inputLog_, nullptr);
    for (int action = 0; action < RecordingFormat::kActionCount; ++action)
        input_->setKeyOfAction(action, header().keyOfAction[std::size_t(action)]);
    consoleOpen = header().consoleOpen;
}

MatchPlayback::~MatchPlayback() = default;

void MatchPlayback::keyDown(int keyCode, int) {
    if (keyCode == KeyCode::Escape) {
        stopRequested_ = true;
        return;
    }
    // The console is offered the key before the speed digits, so a 2 it takes leaves the speed
    // alone. Escape never gets this far.
    if (viewerKey_ && viewerKey_(keyCode)) return;
    if (keyCode == KeyCode::Digit0 + 1 || keyCode == KeyCode::Digit0 + 2 || keyCode == KeyCode::Digit0 + 4)
        speed_ = keyCode - KeyCode::Digit0;
}
