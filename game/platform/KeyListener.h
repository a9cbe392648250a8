#pragma once

// Receives the key events of one keyboard poll, in the order the keys moved.
class KeyListener {
public:
    virtual ~KeyListener() = default;
    // A key went down: the game's key number (0 for keys the game has no number for) and its scan code.
    virtual void keyDown(int keyCode, int scanCode) = 0;
    // A key went up.
    virtual void keyUp(int keyCode, int scanCode) = 0;
};
