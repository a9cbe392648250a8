#include "plugins/addtexture/AddTexturePlugin.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "plugins/addtexture/AddTextureForm.h"

namespace {

// Appends the new sprite's section and entry to the graphics table, CR LF line breaks and no
// final one, as the table's other entries are written. The table must exist already.
bool appendEntry(const TAddTextureForm& form) {
    if (!QFileInfo(form.GraphicsPath).isFile()) return false;
    QFile table(form.GraphicsPath);
    if (!table.open(QIODevice::WriteOnly | QIODevice::Append)) return false;
    const QString entry = QStringLiteral("\r\n[") + form.ShortName + QStringLiteral("]\r\n") +
                          form.SpriteName +
                          QStringLiteral(" %1,%2,%3,%4").arg(form.X1).arg(form.Y1).arg(form.X2).arg(form.Y2);
    const QByteArray bytes = entry.toLatin1();
    const bool written = table.write(bytes) == bytes.size();
    return table.flush() && written;
}

}  // namespace

bool RunAddTexture(TAddTextureUi& ui) {
    const QString calledFrom = QDir::currentPath();
    // A cancelled dialog opens the form empty.
    const QString picture = ui.OpenFile(QLatin1String(AddTextureTitle), QStringLiteral("bmp"),
                                        QLatin1String(AddTextureImageFilter), QString());
    TAddTextureForm form(ui);
    if (!form.Execute(picture)) return false;
    if (!form.Image.SaveTga(form.NewFile)) {
        ui.Message(QStringLiteral("Error saving image"));
        return false;
    }
    if (!form.GraphicsPath.isEmpty()) {
        QDir::setCurrent(calledFrom);
        if (!appendEntry(form)) ui.Message(QStringLiteral("Error writing to ") + form.GraphicsPath);
    }
    ui.Message(
        QStringLiteral("complete - You will need go Program Data->reload for the changes to take place"));
    return true;
}
