#pragma once

#include "plugins/addtexture/AddTextureUi.h"

// The add-terrain plug-in's dialogs and message boxes as widgets over the editor's active
// window.
class TWidgetAddTextureUi final : public TAddTextureUi {
public:
    QString OpenFile(const QString& title, const QString& defaultSuffix, const QString& filter,
                     const QString& start) override;
    QString SaveFile(const QString& defaultSuffix, const QString& filter, const QString& start) override;
    void Message(const QString& text) override;
    TAnswer Ask(const QString& text, const QString& title) override;
    void ShowModal(TAddTextureForm& form) override;
};
