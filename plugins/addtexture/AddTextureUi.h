#pragma once

#include <QString>

class TAddTextureForm;

// The add-terrain plug-in's dialogs and message boxes; the plug-in's widgets implement them,
// the tests answer them from a script.
class TAddTextureUi {
public:
    enum TAnswer { Yes, No, Cancel };

    virtual ~TAddTextureUi() = default;

    // An open dialog (filter in Qt's form) starting at start; the chosen path, empty when
    // cancelled.
    virtual QString OpenFile(const QString& title, const QString& defaultSuffix, const QString& filter,
                             const QString& start) = 0;
    // A save dialog; the chosen path, empty when cancelled.
    virtual QString SaveFile(const QString& defaultSuffix, const QString& filter, const QString& start) = 0;
    // An information message box.
    virtual void Message(const QString& text) = 0;
    // A Yes/No/Cancel message box.
    virtual TAnswer Ask(const QString& text, const QString& title) = 0;
    // Shows the form's dialog modally until its Ok or Cancel closes it.
    virtual void ShowModal(TAddTextureForm& form) = 0;
};
