#pragma once

#include <array>
#include <string>

class GameWorld;

// The heads-up display of a running match: the player's panel, the centre message, the score
// table or team scores and five scrolling message lines. It also ranks the soldiers of a
// free-for-all every frame, which the end screen uses.
class Hud final {
public:
    static constexpr int kLineCount = 5;
    static constexpr float kMessageTime = 200;

    // Puts the text into the first empty line, or scrolls the lines up and puts it last.
    void addMessage(const std::string& text);
    void setCentreMessage(const std::string& text, float time);
    // The HUD step of the running frame; dt is the frame step the timers count down by.
    void draw(GameWorld& world, float dt);

    std::array<std::string, kLineCount> lines;
    float messageTime = 0;
    std::string centreMessage;
    float centreTime = 0;

private:
    void drawPanel(GameWorld& world);
    void drawCentreMessage(GameWorld& world, float dt);
    void drawScores(GameWorld& world);
    void drawLines(GameWorld& world, float dt);
};
