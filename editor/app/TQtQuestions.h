#pragma once

#include <QWidget>

#include "editor/core/TModalQuestions.h"

// The editor's questions as Qt's message, input and file dialogs and the editor's own forms.
class TQtQuestions final : public TModalQuestions {
public:
    // parent: the window the dialogs are centred on; may change once the window exists.
    QWidget* Parent = nullptr;

    void Message(const QString& text, const QString& title) override;
    TAnswer Ask(const QString& text, const QString& title, bool withCancel) override;
    bool Input(const QString& title, const QString& prompt, QString& value) override;
    QString OpenFile(const QString& filter, const QString& preset, const QString& defaultExt) override;
    QString SaveFile(const QString& filter, const QString& preset, const QString& defaultExt) override;
    bool EditPlatform(RPlatform& platform) override;
    int ProgramList(const QStringList& programs, int& index) override;
    bool GridSettings(TGrid& grid) override;
    void RenderOrder(TDynamicRenderArray& order) override;
    bool ReplaceWeapon(const QStringList& itemNames, const QStringList& weapons, int& from, int& to) override;
    bool EditShortcuts(std::vector<TShortCut>& table) override;
    void Beep() override;
    bool StartProgram(const QString& program, const QString& folder, QString* error) override;
    void OpenDocument(const QString& path, std::function<void()> notOpened) override;

    // "Name|*.vtm|Any file|*.*" as Qt writes it: "Name (*.vtm);;Any file (*.*)".
    static QString QtFilter(const QString& filter);
    // The carriage returns of the editor's texts as line breaks.
    static QString Lines(const QString& text);
};
