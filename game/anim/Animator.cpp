/*
 * Runs the animation editor: commands and mouse clicks change the selection (body half, animation,
 * keyframe, point) or the owner's animation sets, and frame() draws either a still keyframe or
 * running playback. Edits go straight into the sets held by the world, so saving just writes out
 * their present state. The two view poses hold the figure as last drawn, already moved to the
 * screen centre, and left clicks are measured against them. Keyframes are indexed without checks,
 * so the shown index is clamped after each command and before each drawing.
 */
#include "game/anim/Animator.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "common/FileReplace.h"
#include "game/anim/AnimationFile.h"
#include "game/anim/Playback.h"
#include "game/anim/PoseDrawing.h"
#include "game/anim/PoseTransform.h"
#include "game/platform/Colour.h"
#include "game/platform/InputSystem.h"
#include "game/platform/Renderer.h"
#include "game/weapons/WorldCamera.h"
#include "game/world/GameWorld.h"
#include "game/world/KeyCommand.h"

namespace {

constexpr Colour kFigure = makeColour(0, 0, 0, 255);
constexpr Colour kGround = makeColour(255, 0, 0, 150);
constexpr Colour kStrong = makeColour(0, 0, 0, 255);
constexpr Colour kFaint = makeColour(0, 0, 0, 150);
// The figure's origin is at y = 300 and the feet of the default lower pose are 12 below it, so the
// line runs at 312, right under them.
constexpr float kGroundY = 312;

// Index of the pose point closest to the cursor. There is no distance limit, so a click far from
// the figure still selects a point.
template <class Pose>
int nearestPoint(const Pose& pose, Vec2 cursor) {
    int best = 0;
    float bestDistance = INFINITY;
    for (int i = 0; i < int(pose.point.size()); ++i) {
        const Vec2& p = pose.point[std::size_t(i)];
        float d = std::hypot(p.x - cursor.x, p.y - cursor.y);
        // Strictly closer only: on equal distances the lower index keeps the selection.
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    return best;
}

// The keyframe `frame` of the animation placed at the screen centre; the default pose for an
// animation without keyframes (a file may hold one).
template <class Pose>
Pose placedKeyframe(const Animation<Pose>& animation, int frame) {
    Pose pose = animation.frames.empty() ? Pose{} : animation.frames[std::size_t(frame)];
    translate(pose, Animator::kCentreX, Animator::kCentreY);
    return pose;
}

// The index goes straight into erase, so it must name an existing keyframe. Afterwards it returns
// to 0, which is valid whichever keyframe was dropped.
template <class Pose>
void removeFrame(Animation<Pose>& animation, int& frame) {
    // An animation keeps at least the two keyframes playback needs.
    if (animation.frames.size() < 3) return;
    animation.frames.erase(animation.frames.begin() + frame);
    frame = 0;
}

// The change is scaled by the tick delta, so it depends on how long a key is held and not on the
// frame rate: 50 ticks of Up add 50 * 0.001 = 0.05. With both keys held the two changes cancel
// out.
template <class Pose>
void changeSpeed(Animation<Pose>& animation, float dt, const MatchServices& services) {
    if (services.isKeyDown(KeyCode::UpArrow)) animation.speed += dt * Animator::kSpeedStep;
    if (services.isKeyDown(KeyCode::DownArrow)) animation.speed -= dt * Animator::kSpeedStep;
}

}  // namespace

// The views are filled here with the first keyframe of animation 0, so a click that comes before
// the first drawing is already measured against a figure at the screen centre.
Animator::Animator(GameWorld& owner) : owner_(owner) {
    owner_.camera().setOrigin(0, 0);
    Renderer& renderer = owner_.services().renderer();
    bigFont_ = renderer.createFont("Arial", 32, kFontBold);
    smallFont_ = renderer.createFont("Arial", 16, 0);
    buttons_ = {{{160, 520, 240, 550, KeyCommand::AnimatorSave, "Save"},
                 {250, 480, 350, 510, KeyCommand::AnimatorAddFrame, "Add Frame"},
                 {360, 480, 480, 510, KeyCommand::AnimatorRemoveFrame, "Delete Frame"},
                 {360, 520, 480, 550, KeyCommand::AnimatorResetFrames, "Clear Frames"},
                 {490, 520, 610, 550, KeyCommand::AnimatorNextAnimation, "Cycle Anims"},
                 {50, 520, 150, 550, KeyCommand::AnimatorPrevFrame, "<<<"},
                 {650, 520, 750, 550, KeyCommand::AnimatorNextFrame, ">>>"}}};
    vertSelSprite_ = owner_.services().spriteId("VertSel");
    lowerView_ = placedKeyframe(owner_.lowerSet()[0], 0);
    upperView_ = placedKeyframe(owner_.upperSet()[0], 0);
}

Animator::~Animator() = default;

// Can be 0, as a file may hold an animation without keyframes; callers have to allow for that
// before they index.
int Animator::frameCount() const {
    return int(upperBody_ ? owner_.upperSet()[animation_].frames.size()
                          : owner_.lowerSet()[animation_].frames.size());
}

int Animator::pointCount() const {
    return upperBody_ ? UpperPose::kPointCount : LowerPose::kPointCount;
}

// For an empty animation the upper limit would be -1, below the lower limit, which std::clamp does
// not allow; the inner max makes it 0.
void Animator::clampFrame() {
    frame_ = std::clamp(frame_, 0, std::max(0, frameCount() - 1));
}

// The two references are bound to the animation selected on entry. The clamp at the end covers the
// commands that change which keyframes are shown: with keyframe 4 of the lower body selected,
// switching to an upper animation of two keyframes leaves keyframe 1 selected.
void Animator::command(int command) {
    LowerAnimation& lower = owner_.lowerSet()[animation_];
    UpperAnimation& upper = owner_.upperSet()[animation_];
    switch (command) {
        case KeyCommand::AnimatorNextFrame:
            // Stepping stops at the last keyframe instead of wrapping, and at the first one in the
            // command below.
            if (!playing_) frame_ = std::min(frame_ + 1, std::max(0, frameCount() - 1));
            break;
        case KeyCommand::AnimatorPrevFrame:
            if (!playing_) frame_ = std::max(frame_ - 1, 0);
            break;
        case KeyCommand::AnimatorNextVertex:
            // Wraps by the points of the shown half: after 5 comes 0 for the lower body, after 4
            // comes 0 for the upper.
            if (!playing_) vertex_ = (vertex_ + 1) % pointCount();
            break;
        case KeyCommand::AnimatorNextAnimation:
            if (!playing_) {
                frame_ = 0;
                // Both sets have the same size, so the lower set's constant serves either half; 9
                // wraps to 0.
                animation_ = (animation_ + 1) % LowerAnimationSet::kSize;
            }
            break;
        case KeyCommand::AnimatorPlay:
            playing_ = !playing_;
            // Playback starts from the first keyframe of what is shown.
            if (playing_) {
                // Both halves are started although only the shown one is advanced. Switching
                // halves during playback then finds a state that already points at the same
                // animation, and since the animation cannot be changed while playing, the two stay
                // in step with the selection.
                setAnimation(lowerPlay_, animation_, AnimationState::kLoop);
                setAnimation(upperPlay_, animation_, AnimationState::kLoop);
            }
            break;
        case KeyCommand::AnimatorResetFrames:
            if (upperBody_)
                resetFrames(upper);
            else
                resetFrames(lower);
            frame_ = 0;
            break;
        // The new keyframe goes to the end in its default pose. The selection does not move to it,
        // so it has to be reached with the next-frame command.
        case KeyCommand::AnimatorAddFrame:
            if (upperBody_)
                upper.frames.emplace_back();
            else
                lower.frames.emplace_back();
            break;
        case KeyCommand::AnimatorSave:
            save();
            break;
        case KeyCommand::AnimatorUpperBody:
            upperBody_ = !upperBody_;
            // The other half has fewer points: a selection past its last one starts over.
            if (vertex_ >= pointCount()) vertex_ = 0;
            break;
        case KeyCommand::AnimatorRemoveFrame:
            if (upperBody_)
                removeFrame(upper, frame_);
            else
                removeFrame(lower, frame_);
            break;
        case KeyCommand::Animator:
            // Only raises the flag that finished() reports; nothing is torn down or saved here.
            finished_ = true;
            break;
        default:
            break;
    }
    clampFrame();
}

namespace {

// Writes the bytes over the file through a temporary, so a write that fails part-way keeps the
// old file whole; a failure is told on the console and in the log.
template <class Set>
void saveSet(const Set& set, const char* path, MatchServices& services) {
    // The whole file is built in memory first, so the replacement starts with the complete
    // contents at hand.
    std::vector<std::uint8_t> bytes;
    writeSet(set, bytes);
    std::string error;
    if (replaceFileContents(path, bytes.data(), bytes.size(), &error)) return;
    services.printToConsole("Could not write \"%s\": %s.", path, error.c_str());
    services.logLine("Could not write \"%s\": %s.", path, error.c_str());
}

}  // namespace

void Animator::save() {
    // A file that cannot be written keeps what it held; the other one is still written.
    saveSet(owner_.lowerSet(), "Data/LDefault.vtv", owner_.services());
    saveSet(owner_.upperSet(), "Data/UDefault.vtv", owner_.services());
}

void Animator::leftClick() {
    // Neither buttons nor points react during playback, which matches the drawing: the buttons and
    // the point marker appear only while editing.
    if (playing_) return;
    const Vec2 cursor = owner_.services().mousePosition();
    for (const Button& b : buttons_) {
        if (cursor.x >= b.x1 && cursor.x <= b.x2 && cursor.y >= b.y1 && cursor.y <= b.y2) {
            command(b.command);
            // The first matching button wins, so at most one command runs per click.
            break;
        }
    }
    // The button's command has run; the selection goes by the figure drawn last.
    if (!playing_) vertex_ = upperBody_ ? nearestPoint(upperView_, cursor) : nearestPoint(lowerView_, cursor);
}

void Animator::rightClick() {
    if (frameCount() == 0) return;
    Vec2 p = owner_.services().mousePosition();
    owner_.camera().toWorld(p);
    // Undoes the placement at the screen centre, as keyframes are stored relative to the figure's
    // origin: a click at (410, 290) stores (10, -10).
    const Vec2 moved{p.x - kCentreX, p.y - kCentreY};
    if (upperBody_)
        owner_.upperSet()[animation_].frames[std::size_t(frame_)].point[std::size_t(vertex_)] = moved;
    else
        owner_.lowerSet()[animation_].frames[std::size_t(frame_)].point[std::size_t(vertex_)] = moved;
}

Vec2 Animator::selectedPoint() const {
    return upperBody_ ? upperView_.point[std::size_t(vertex_)] : lowerView_.point[std::size_t(vertex_)];
}

// The camera origin is set again each time, so that map and screen coordinates coincide for the
// drawing and for the clicks that follow. The clamp comes before drawing because the keyframes are
// indexed directly.
void Animator::frame() {
    owner_.camera().setOrigin(0, 0);
    clampFrame();
    if (playing_)
        drawPlaying();
    else
        drawEditing();
}

void Animator::drawPlaying() {
    WorldCamera& camera = owner_.camera();
    const float dt = owner_.services().frameDelta();
    float speed;
    if (upperBody_) {
        UpperAnimation& animation = owner_.upperSet()[animation_];
        // advance() rewrites every point of the view from the keyframes, so the shift to the
        // centre that follows starts from fresh positions and does not add up from frame to frame.
        advance(owner_.upperSet(), upperPlay_, upperView_, dt);
        translate(upperView_, kCentreX, kCentreY);
        drawPose(upperView_, camera, kFigure);
        // Runs after the advance, so a new speed takes effect with the next frame, while the label
        // already shows it.
        changeSpeed(animation, dt, owner_.services());
        speed = animation.speed;
    } else {
        LowerAnimation& animation = owner_.lowerSet()[animation_];
        advance(owner_.lowerSet(), lowerPlay_, lowerView_, dt);
        translate(lowerView_, kCentreX, kCentreY);
        drawPose(lowerView_, camera, kFigure);
        changeSpeed(animation, dt, owner_.services());
        speed = animation.speed;
    }
    camera.renderer().drawTextInRect(bigFont_.get(), 0, 0, 800, 50, kStrong, "Speed: %f", double(speed));
}

// The view is rebuilt from the set at each drawing, so a moved point or another selection shows up
// without any further notice. Only the lower body gets the ground line, as it is the half with the
// feet.
void Animator::drawEditing() {
    WorldCamera& camera = owner_.camera();
    Renderer& renderer = camera.renderer();
    const char* name;
    if (upperBody_) {
        upperView_ = placedKeyframe(owner_.upperSet()[animation_], frame_);
        drawPose(upperView_, camera, kFigure);
        name = UpperAnimationSet::name(animation_);
    } else {
        lowerView_ = placedKeyframe(owner_.lowerSet()[animation_], frame_);
        drawPose(lowerView_, camera, kFigure);
        camera.drawLine(0, kGroundY, 800, kGroundY, kGround, kGround);
        name = LowerAnimationSet::name(animation_);
    }
    const Vec2 selected = selectedPoint();
    camera.drawSprite(vertSelSprite_, selected.x, selected.y, 1, 1, 255, 0);
    // An animation without keyframes (a file may hold one) shows the default pose as "0/0".
    const int count = frameCount();
    // Keyframes are counted from 0 inside and from 1 on screen: index 2 of five reads "Frame 3/5".
    renderer.drawTextInRect(bigFont_.get(), 0, 50, 800, 100, kStrong, "Frame %d/%d",
                            count > 0 ? frame_ + 1 : 0, count);
    renderer.drawTextInRect(bigFont_.get(), 0, 0, 800, 50, kStrong, "%s", name);
    drawButtons();
}

void Animator::drawButtons() {
    Renderer& renderer = owner_.camera().renderer();
    const Vec2 cursor = owner_.services().mousePosition();
    for (const Button& b : buttons_) {
        // The same test as in leftClick(), edges included, so the highlighted button is the one a
        // click would run. Under the cursor the frame and the text swap their two shades.
        bool over = cursor.x >= b.x1 && cursor.x <= b.x2 && cursor.y >= b.y1 && cursor.y <= b.y2;
        renderer.drawFrame(b.x1, b.y1, b.x2, b.y2, over ? kFaint : kStrong);
        renderer.drawTextInRect(smallFont_.get(), int(b.x1), int(b.y1), int(b.x2), int(b.y2),
                                over ? kStrong : kFaint, "%s", b.label.c_str());
    }
}
