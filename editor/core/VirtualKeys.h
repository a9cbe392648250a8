#pragma once

#include <QtGlobal>

// The editor stores keys as the virtual key numbers of its data file (65 "A", 16 Shift, 102
// "Numpad 6", ...). This translates a Qt key of a key event; keypad says the key came from the
// numeric keypad. 0 when the key has no number.
quint16 VirtualKeyFromQt(int qtKey, bool keypad);
