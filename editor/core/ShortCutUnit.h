#pragma once

#include <QString>
#include <functional>

// One entry of the editor's shortcut table: a labelled command and the key that runs it.
struct TShortCut {
    QString Label;                  // every label ends with one space
    quint16 Key = 0;                // a virtual key code; 0 means no key
    bool Unused = false;            // kept in the record, always false
    std::function<void()> Handler;  // the command to run
};
