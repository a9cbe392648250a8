#include "editor/plugin/PluginHost.h"

#include <QDir>
#include <QFileInfo>

#include <exception>

#include "editor/core/EditorRules.h"
#include "editor/plugin/PluginLibrary.h"
#include "editor/plugin/PluginRecovery.h"
#include "editor/plugin/VTPluginInterface.h"

namespace {

// A string built from a literal keeps its characters where the literal lies, in the library
// that built it; a copy made here lives on the heap the editor shares.
void own(QString& s) {
    if (!s.isEmpty()) s = QString(s.constData(), s.size());
}

void own(QStringList& lines) {
    for (QString& line : lines) own(line);
}

}  // namespace

TPluginHost::TPluginHost(const QString& programFolder, const QString& pluginFolder)
    : programFolder_(programFolder), pluginFolder_(pluginFolder) {}

QStringList TPluginHost::ListPlugins() const {
    QDir folder(pluginFolder_.isEmpty() ? QDir(programFolder_).filePath(QLatin1String(FolderName))
                                        : pluginFolder_);
    return folder.entryList({QStringLiteral("*") + QLatin1String(LibrarySuffix)}, QDir::Files,
                            QDir::Unsorted);
}

QString TPluginHost::MenuText(const QString& caption) {
    return QString(caption).replace(QLatin1Char('&'), QStringLiteral("&&"));
}

bool TPluginHost::SaveWarning(TPluginDocument document, TPluginHostUi& ui) {
    switch (ui.Ask(QLatin1String(SaveQuestion), QLatin1String(SaveTitle))) {
        case TPluginHostUi::Cancel:
            return false;
        case TPluginHostUi::No:
            return true;
        case TPluginHostUi::Yes:
            break;
    }
    ui.SelectNoTool();
    const QString path = ui.ChooseSaveFile();
    if (path.isEmpty()) return false;
    QString error;
    if (!document.Map.SaveToFile(path, &error)) {
        ui.ShowMessage(EditorRules::WithReason(QStringLiteral("Error saving ") + path, error));
        return false;
    }
    document.Undo.Clear();
    return true;
}

TPluginOutcome TPluginHost::RunMenuEntry(const QString& caption, TPluginDocument document,
                                         TPluginHostUi& ui) const {
    if (!SaveWarning(document, ui)) return TPluginOutcome::Stopped;
    QDir::setCurrent(programFolder_);
    const QString path = pluginFolder_.isEmpty()
                             ? QStringLiteral("./") + QLatin1String(FolderName) + QLatin1Char('/') + caption
                             : QDir(pluginFolder_).filePath(caption);
    if (!QFileInfo(path).isFile()) return TPluginOutcome::NotFound;
    return RunLibrary(path, document, ui, TPluginRecovery::PathIn(programFolder_));
}

TPluginOutcome TPluginHost::ExecutePlugin(TPluginDocument document, TPluginHostUi& ui) const {
    if (!SaveWarning(document, ui)) return TPluginOutcome::Stopped;
    QDir::setCurrent(programFolder_);
    const QString path = ui.ChooseLibrary(QLatin1String(LibrarySuffix), QLatin1String(LibraryFilter));
    if (path.isEmpty()) return TPluginOutcome::Stopped;
    return RunLibrary(path, document, ui, TPluginRecovery::PathIn(programFolder_));
}

TPluginOutcome TPluginHost::RunLibrary(const QString& path, TPluginDocument document, TPluginHostUi& ui,
                                       const QString& recoveryPath) {
    // Written before the library's own constructors run; removed after the library is unloaded
    // (its destructors run then too), whatever happened.
    const TPluginRecovery recovery(recoveryPath, document.Map);
    // Unloaded when this scope ends, whatever happened.
    TPluginLibrary library(path);
    if (!library.IsLoaded()) {
        ui.ShowMessage(EditorRules::WithReason(QLatin1String(LoadError), library.Error()));
        return TPluginOutcome::LoadFailed;
    }
    auto* proc = reinterpret_cast<TVTPluginProc>(library.Symbol(VTPluginProcName));
    if (!proc) {
        ui.ShowMessage(QLatin1String(EntryPointError));
        return TPluginOutcome::NoEntryPoint;
    }
    // Checked before anything changes, so a refused plug-in leaves the undo history intact.
    const auto* version = static_cast<const qint32*>(library.Symbol(VTPluginVersionName));
    if (!version) {
        ui.ShowMessage(QStringLiteral("Invalid Plugin: VTPluginVersion not found!"));
        return TPluginOutcome::WrongVersion;
    }
    if (*version != VTPluginLayoutVersion) {
        ui.ShowMessage(
            QStringLiteral("Invalid Plugin: made for plugin version %1, this editor needs version %2!")
                .arg(*version)
                .arg(VTPluginLayoutVersion));
        return TPluginOutcome::WrongVersion;
    }

    ui.SelectNoTool();
    // The plug-in may change the map without undo records.
    document.Undo.Clear();
    document.Undo.Modified = true;
    QStringList* const spriteLog = document.Sprites.Log;
    bool done = false;
    bool threw = false;
    QString what;
    // Nothing may leave the plug-in's frames unwinding into the window's event loop, which
    // would end the editor with the open map.
    try {
        done = proc(document.Map, document.Sprites, document.Log);
    } catch (const std::exception& e) {
        threw = true;
        // Copied while the text, which may lie in the library, is still there.
        what = QString::fromLocal8Bit(e.what());
    } catch (...) {
        threw = true;
    }
    // The plug-in keeps nothing: the report target is the editor's again, and every string it
    // may have left in the editor's objects is copied before its library goes.
    document.Sprites.Log = spriteLog;
    OwnStrings(document);
    if (threw) {
        ui.ShowMessage(what.isEmpty() ? QLatin1String(Exception)
                                      : QLatin1String(Exception) + QStringLiteral(": ") + what);
        return TPluginOutcome::Threw;
    }
    ui.ShowMessage(QLatin1String(done ? Success : Failure));
    return done ? TPluginOutcome::Succeeded : TPluginOutcome::Failed;
}

void TPluginHost::OwnStrings(TPluginDocument document) {
    own(document.Map.Name);
    for (RItem& item : document.Map.Items) own(item.Name);
    for (RWeapon& weapon : document.Sprites.Weapons) {
        own(weapon.Name);
        own(weapon.Sprite);
    }
    for (TSprite& sprite : document.Sprites.Sprites) {
        own(sprite.Name);
        own(sprite.File);
    }
    own(document.Log);
    if (document.Sprites.Log && document.Sprites.Log != &document.Log) own(*document.Sprites.Log);
}
