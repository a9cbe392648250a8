#pragma once

#include <array>
#include <memory>
#include <string>

#include "game/anim/AnimationSet.h"
#include "game/anim/AnimationState.h"
#include "game/anim/LowerPose.h"
#include "game/anim/UpperPose.h"
#include "game/platform/Font.h"
#include "game/platform/Geometry.h"

class GameWorld;

// The animation editor layered on a match: shows one keyframe of one animation of the lower or
// the upper body at the screen centre, lets the mouse pick a point and move it, plays the
// animation, and writes both sets back to their files. While it exists the world freezes the
// match and hands it every command, the mouse buttons and its frame drawing.
//
// The figure stands with its origin at screen (400, 300) and the world camera at (0, 0), so a
// point's screen position is its pose position plus (400, 300).
class Animator final {
public:
    // A button of the bottom row: its rectangle (edges included) runs its command.
    struct Button {
        float x1, y1, x2, y2;
        int command;
        std::string label;
    };

    static constexpr float kCentreX = 400;
    static constexpr float kCentreY = 300;
    // Speed gained or lost per tick while Up or Down is held during playback.
    static constexpr float kSpeedStep = 0.001f;

    explicit Animator(GameWorld& owner);
    ~Animator();
    Animator(const Animator&) = delete;
    Animator& operator=(const Animator&) = delete;

    // A command of the world (key bindings, console, the buttons).
    void command(int command);
    // Left button down: a button's command, then the point nearest the cursor is selected;
    // neither while playing.
    void leftClick();
    // Right button down: the selected point of the shown keyframe moves to the cursor.
    void rightClick();
    void leftRelease() {}
    // Draws the figure, the labels and the buttons, and plays the animation while playing.
    void frame();

    bool finished() const { return finished_; }
    bool editing() const { return editing_; }
    bool upperBody() const { return upperBody_; }
    bool playing() const { return playing_; }
    int animation() const { return animation_; }
    int shownFrame() const { return frame_; }
    int vertex() const { return vertex_; }
    const std::array<Button, 7>& buttons() const { return buttons_; }
    const Font* bigFont() const { return bigFont_.get(); }
    const Font* smallFont() const { return smallFont_.get(); }

private:
    int frameCount() const;
    int pointCount() const;
    // Keeps the shown keyframe inside the animation after its keyframes or the set changed.
    void clampFrame();
    void save();
    void drawPlaying();
    void drawEditing();
    void drawButtons();
    // The selected point of the shown pose in screen (and, with the camera at (0, 0), map) units.
    Vec2 selectedPoint() const;

    bool finished_ = false;
    GameWorld& owner_;
    std::unique_ptr<Font> bigFont_;
    std::unique_ptr<Font> smallFont_;
    bool editing_ = true;
    bool upperBody_ = false;
    int animation_ = 0;
    int frame_ = 0;
    int vertex_ = 0;
    LowerPose lowerView_;
    UpperPose upperView_;
    AnimationState lowerPlay_;
    AnimationState upperPlay_;
    bool playing_ = false;
    std::array<Button, 7> buttons_;
    int vertSelSprite_ = 0;
};
