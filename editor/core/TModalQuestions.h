#pragma once

#include <QString>
#include <QStringList>
#include <functional>

#include "editor/core/VTMapUnit.h"

class TDynamicRenderArray;
class TGrid;
struct TShortCut;

// Every question the editor asks the user in a modal window, and the few system services that
// leave the editor (beep, starting a program, opening a document). The window has one real
// implementation over Qt's dialogs; tests answer from a script.
class TModalQuestions {
public:
    enum class TAnswer { Yes, No, Cancel };

    virtual ~TModalQuestions() = default;

    // A message box with an Ok button. Line breaks in texts are carriage returns.
    virtual void Message(const QString& text, const QString& title = QString()) = 0;
    // Yes/No, or Yes/No/Cancel with withCancel; closing the box answers Cancel (or No).
    virtual TAnswer Ask(const QString& text, const QString& title, bool withCancel) = 0;
    // An input box preset with value; false when cancelled, which leaves value as it was.
    virtual bool Input(const QString& title, const QString& prompt, QString& value) = 0;
    // File dialogs with filters written "Name|pattern|Name|pattern"; empty when cancelled.
    virtual QString OpenFile(const QString& filter, const QString& preset, const QString& defaultExt) = 0;
    virtual QString SaveFile(const QString& filter, const QString& preset, const QString& defaultExt) = 0;

    // The editor's own modal dialogs. Each returns true on Ok and changes its arguments only then.
    virtual bool EditPlatform(RPlatform& platform) = 0;
    // The program list: 1 Ok, 2 Add, 3 Remove, 0 otherwise; index is the selection at closing.
    virtual int ProgramList(const QStringList& programs, int& index) = 0;
    virtual bool GridSettings(TGrid& grid) = 0;
    virtual void RenderOrder(TDynamicRenderArray& order) = 0;
    // Indices into the two lists; Ok only counts with an entry chosen in both.
    virtual bool ReplaceWeapon(const QStringList& itemNames, const QStringList& weapons, int& from,
                               int& to) = 0;
    virtual bool EditShortcuts(std::vector<TShortCut>& table) = 0;

    virtual void Beep() = 0;
    // Starts a program in its folder without a shell and without waiting; false on failure,
    // with the system's reason in error when given.
    virtual bool StartProgram(const QString& program, const QString& folder, QString* error) = 0;
    // Asks the system to show a document; notOpened runs, now or later, when nothing could.
    virtual void OpenDocument(const QString& path, std::function<void()> notOpened) = 0;
};
