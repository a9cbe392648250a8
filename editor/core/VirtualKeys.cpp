/*
 * Turns the key of a Qt key event into the virtual key number the editor stores. Keypad digits and
 * operators are decided first, because Qt gives them the same key codes as the main keyboard and
 * only the keypad flag tells them apart. Everything else is looked up in a hash that is built once
 * and then only read.
 */
#include "editor/core/VirtualKeys.h"

#include <QHash>
#include <Qt>

namespace {

// Keys that give the same number with or without Shift share an entry per character.
QHash<int, quint16> buildTable() {
    QHash<int, quint16> t;
    for (int k = Qt::Key_A; k <= Qt::Key_Z; ++k) t.insert(k, quint16('A' + (k - Qt::Key_A)));
    for (int k = Qt::Key_0; k <= Qt::Key_9; ++k) t.insert(k, quint16('0' + (k - Qt::Key_0)));
    // F1 to F12 become 112 to 123; a higher function key has no entry and so ends as 0.
    for (int i = 0; i < 12; ++i) t.insert(Qt::Key_F1 + i, quint16(112 + i));
    // Qt reports Shift+Tab as Key_Backtab, so it needs its own entry to give 9 like Tab.
    const std::pair<int, quint16> fixed[] = {
        // Shifted digits of a US keyboard.
        {Qt::Key_Exclam, '1'},
        {Qt::Key_At, '2'},
        {Qt::Key_NumberSign, '3'},
        {Qt::Key_Dollar, '4'},
        {Qt::Key_Percent, '5'},
        {Qt::Key_AsciiCircum, '6'},
        {Qt::Key_Ampersand, '7'},
        {Qt::Key_Asterisk, '8'},
        {Qt::Key_ParenLeft, '9'},
        {Qt::Key_ParenRight, '0'},
        {Qt::Key_QuoteLeft, 192},
        {Qt::Key_AsciiTilde, 192},
        {Qt::Key_Minus, 189},
        {Qt::Key_Underscore, 189},
        {Qt::Key_Equal, 187},
        {Qt::Key_Plus, 187},
        {Qt::Key_BracketLeft, 219},
        {Qt::Key_BraceLeft, 219},
        {Qt::Key_BracketRight, 221},
        {Qt::Key_BraceRight, 221},
        {Qt::Key_Semicolon, 186},
        {Qt::Key_Colon, 186},
        {Qt::Key_Apostrophe, 222},
        {Qt::Key_QuoteDbl, 222},
        {Qt::Key_Comma, 188},
        {Qt::Key_Less, 188},
        {Qt::Key_Period, 190},
        {Qt::Key_Greater, 190},
        {Qt::Key_Slash, 191},
        {Qt::Key_Question, 191},
        {Qt::Key_Backslash, 220},
        {Qt::Key_Bar, 220},
        {Qt::Key_Insert, 45},
        {Qt::Key_Delete, 46},
        {Qt::Key_Home, 36},
        {Qt::Key_End, 35},
        {Qt::Key_PageUp, 33},
        {Qt::Key_PageDown, 34},
        {Qt::Key_Up, 38},
        {Qt::Key_Down, 40},
        {Qt::Key_Left, 37},
        {Qt::Key_Right, 39},
        {Qt::Key_Backspace, 8},
        {Qt::Key_Pause, 19},
        {Qt::Key_CapsLock, 20},
        {Qt::Key_ScrollLock, 145},
        {Qt::Key_NumLock, 144},
        {Qt::Key_Control, 17},
        {Qt::Key_Alt, 18},
        {Qt::Key_Shift, 16},
        {Qt::Key_Space, 32},
        {Qt::Key_Escape, 27},
        {Qt::Key_Return, 13},
        {Qt::Key_Enter, 13},
        {Qt::Key_Tab, 9},
        {Qt::Key_Backtab, 9},
    };
    // No key here repeats another or one inserted above; insert would replace the earlier number.
    for (const auto& [key, code] : fixed) t.insert(key, code);
    return t;
}

}  // namespace

quint16 VirtualKeyFromQt(int qtKey, bool keypad) {
    if (keypad) {
        // Keypad 6 gives 96 + 6 = 102, where the main keyboard's 6 gives 54, the character '6'.
        if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return quint16(96 + (qtKey - Qt::Key_0));
        switch (qtKey) {
            case Qt::Key_Slash:
                return 111;
            case Qt::Key_Asterisk:
                return 106;
            case Qt::Key_Minus:
                return 109;
            case Qt::Key_Plus:
                return 107;
            // The keypad's decimal key may arrive as a point or a comma, depending on the keyboard
            // layout.
            case Qt::Key_Period:
            case Qt::Key_Comma:
                return 110;
            // With Num Lock off the keypad gives the arrows and the page keys, as elsewhere.
            default:
                // Keypad Enter also leaves here and gets 13 from the table, the same as Return.
                break;
        }
    }
    // Built on the first call that gets this far and kept for later ones.
    static const QHash<int, quint16> table = buildTable();
    return table.value(qtKey, 0);
}
