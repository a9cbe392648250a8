#pragma once

#include <QHash>
#include <QMainWindow>
#include <QPointF>
#include <QStringList>
#include <functional>
#include <memory>

#include "editor/core/EditorFolders.h"
#include "editor/core/SettingsUnit.h"
#include "editor/core/ShortcutTable.h"
#include "editor/core/THoverIndices.h"
#include "editor/core/TModalQuestions.h"
#include "editor/core/TRecentMaps.h"
#include "editor/core/TVTObj.h"
#include "editor/core/TWheelSteps.h"
#include "editor/tools/TVTEditor.h"

class QAction;
class QLabel;
class QMenu;
class QListView;
class TLogLinesModel;
class QScrollBar;
class TMapView;
class QMouseEvent;
class QWheelEvent;
class TGuideWindow;

// The editor's main window: the info panel and log on the left, the map view on the right,
// the main and popup menus, the file and map commands and the keyboard shortcuts.
class TForm1 final : public QMainWindow {
public:
    // Runs one plug-in. With fromMenu the path names a Plugins menu entry's file; without it the
    // runner asks for the library itself (File > "Execute Plugin").
    using TPluginRunner = std::function<void(TForm1& window, const QString& path, bool fromMenu)>;

    // programFolder: the editor's own folder, ending with a separator; everything the editor
    // keeps is there.
    TForm1(TModalQuestions& questions, const QString& programFolder, QWidget* parent = nullptr);
    // folders: where the editor works, keeps its data file and finds its plug-ins and guide.
    TForm1(TModalQuestions& questions, const TEditorFolders& folders, QWidget* parent = nullptr);
    ~TForm1() override;

    // What happens when the window is first shown: shortcuts, data file or first run, the map
    // named by the first argument, the title and the Plugins menu.
    void FormShow(const QStringList& arguments);

    // The window's parts.
    TVTObj& Document() { return *document_; }
    TSettings& Settings() { return *settings_; }
    TVTEditor& Editor() { return *editor_; }
    TModalQuestions& Questions() { return questions_; }
    TMapView* View() const { return view_; }
    TMapTool* ActiveTool() const { return tool_; }
    const THoverIndices& Hover() const { return hover_; }
    QPointF Pointer() const { return pointer_; }
    // The folder made current, which holds the data file (the program folder as built).
    const QString& ProgramFolder() const { return programFolder_; }
    const TEditorFolders& Folders() const { return folders_; }
    // Where the editor keeps its data file; its own settings file lies beside it.
    QString DataFilePath() const { return programFolder_ + QStringLiteral("VTMapEditor.dat"); }
    QString RecentMapsPath() const;
    const TRecentMaps& RecentMaps() const { return *recent_; }
    // A main or popup menu item by its path of captions, e.g. "Platform/Add" or "File/New".
    QAction* Action(const QString& path) const { return actions_.value(path); }
    QMenu* PopupMenu() const { return popup_; }
    QMenu* PluginsMenu() const { return pluginsMenu_; }
    // The info panel's text; its lines are separated by carriage returns.
    QString InfoText() const { return info_; }
    bool ExitFlag() const { return exit_; }

    // The status bar: a line about the last file command, and the pointer's map position, the
    // active tool and the zoom.
    void ShowStatus(const QString& text);
    QString StatusMessage() const;
    QString StatusPosition() const;
    QString StatusTool() const;
    QString StatusZoom() const;
    // The guide's own window, once Help > Documentation has needed it.
    TGuideWindow* Guide() const { return guide_; }

    QString CurrentFile;   // empty for an untitled map
    QStringList LogLines;  // the log pane's lines
    // Shows LogLines in the log pane.
    void SyncLog();
    // The lines the log pane shows.
    const TLogLinesModel& LogPane() const { return *logModel_; }

    // Plug-ins: the menu is built once from a list of captions (file names in "Plugins").
    void SetPluginRunner(TPluginRunner runner) { pluginRunner_ = std::move(runner); }
    void BuildPluginsMenu(const QStringList& captions);
    // The library files in the Plugins folder, in the order the folder lists them.
    QStringList PluginFiles() const;
    void pluginclick(const QString& caption);
    void ExecutePlugin();

    // Tools.
    void SetTool(TMapTool* tool);
    void SelectNoTool() { SetTool(nullptr); }
    void ClearToolChecks();

    // Program data.
    void LoadData();
    void SelectModClick();
    void Reload1Click() { LoadData(); }
    void ClearDebugInfo1Click();
    void Debug1Click();
    void OpeningWindow();

    // Drawing and the view.
    void Draw();
    void UpdateInfo();
    void SoldierCursor();
    void ChangeCursor();
    void MoveViewUp();
    void MoveViewDown();
    void MoveViewLeft();
    void MoveViewRight();
    void ZoomIn();
    void ZoomOut();
    void CenterView();
    void SaveScreenshot();
    // Switches kept in the data file: the platforms' drawing order, the grid and the axes.
    void Reversedraw1Click();
    void DrawGrid1Click();
    void DrawAxis1Click();

    // File and map commands.
    bool SaveCheck();
    bool SaveWarning();
    void SetTitle();
    bool Test();
    void New1Click();
    void Load1Click();
    // File > Recent Maps: opens a map of the list, or drops it from the list when it is gone.
    void OpenRecent(const QString& path);
    void Save1Click();
    void SaveAs1Click();
    void SaveandTest1Click() { Test(); }
    void SavetestandExit1Click();
    void Exit1Click();
    void Name1Click();
    void TransXClick() { translate(true); }
    void TransYClick() { translate(false); }
    void ScaleXClick() { scale(true); }
    void ScaleYClick() { scale(false); }
    void mitReplaceWeaponClick();
    void Undo1Click();
    void Redo1Click();
    void UndoMax1Click();
    void Documentation1Click();
    void About1Click();
    void AddBounceClick();

    // The shortcut table's commands.
    void RunCommand(TShortcutCommand command);
    // A key pressed over the window, as a virtual key code: runs every shortcut with that key.
    void KeyDown(quint16 key);
    void KeyUp(quint16 key);

    // Pointer handling over the view, in view pixels.
    void ViewMouseMove(QPointF pixel);
    void ViewMouseDown(Qt::MouseButton button);
    void ViewMouseUp(Qt::MouseButton button);

    static inline const QString MapOpenFilter =
        QStringLiteral("Rudivev 2 Map file|*.vtm|Bitmap file|*.bmp|Any file|*.*");
    static inline const QString MapSaveFilter = QStringLiteral("Rudivev 2 Map file|*.vtm|Any file|*.*");
    // The game program has no extension on this platform.
    static inline const QString ProgramFilter = QStringLiteral("Rudivev 2 program|*");
    static inline const QString LibraryFilter = QStringLiteral("DLL Files|*.so");

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildLayout();
    void buildMainMenu();
    void buildPopupMenu();
    QAction* addItem(QMenu* menu, const QString& path, const QString& caption, std::function<void()> run,
                     int defaultKey = -1);
    QAction* addTool(QMenu* menu, const QString& path, const QString& caption, TShortcutCommand command);
    void chooseTool(TMapTool* tool, QAction* item, const std::function<void()>& setParameter);
    void rebuildToolMenus();
    void registerShortcuts();
    // The keys the table gives the popup's items, and Ctrl+S and Ctrl+Shift+S unless the
    // table puts a tool on S (the auto-click of that tool then has the keys).
    void refreshShortcutKeys();
    // Reads a map or imports a bitmap after the open question, and shows the result.
    void openMap(const QString& path);
    // Centres the view on the open map's bounds at the zoom that shows them whole.
    void showWholeMap();
    void rememberMap(const QString& path);
    void rebuildRecentMenu();
    void showModified();
    void showGuide(const QString& path);
    void viewWheel(QWheelEvent* event);
    void refreshChecks();
    void updateScrollBars();
    // Writes the map, showing "Error saving " and the reason when that fails.
    bool writeMap(const QString& path);
    bool saveMapTo(const QString& path);
    void translate(bool horizontal);
    void scale(bool horizontal);
    void weaponShortcut(int step);
    void selectWeapon(int index);
    void selectTerrain(int index, bool foreground);
    bool programSelected() const;

    TModalQuestions& questions_;
    TEditorFolders folders_;
    QString programFolder_;
    QString startFolder_;  // the current folder when the editor started
    std::unique_ptr<TVTObj> document_;
    std::unique_ptr<TVTEditor> editor_;
    std::unique_ptr<TSettings> settings_;
    std::unique_ptr<TRecentMaps> recent_;

    TMapTool* tool_ = nullptr;
    QPointF pointer_;  // the last pointer position handed to the tools, in map units
    QPointF frozen_;   // where cross-hair mode 2 stays
    THoverIndices hover_;
    int cursorMode_ = 0;  // 0 none, 1 following the pointer, 2 frozen
    bool showSoldier_ = false;
    bool autoClick_ = false;
    bool drawing_ = false;
    bool exit_ = false;
    bool settingScrollBars_ = false;
    int lastForeground_ = 0, lastBackground_ = 0;
    QString info_;
    TWheelSteps zoomWheel_, scrollWheel_;

    // A popup item that shows its command's key.
    struct TKeyedItem {
        QAction* Action;
        QString Caption;
        TShortcutCommand Command;
    };
    std::vector<TKeyedItem> keyedItems_;

    QLabel* infoLabel_ = nullptr;
    QListView* logPane_ = nullptr;
    TLogLinesModel* logModel_ = nullptr;
    TMapView* view_ = nullptr;
    QScrollBar* hScroll_ = nullptr;
    QScrollBar* vScroll_ = nullptr;
    QMenu* popup_ = nullptr;
    QMenu* pluginsMenu_ = nullptr;
    QMenu* weaponMenu_ = nullptr;
    QMenu* foregroundMenu_ = nullptr;
    QMenu* backgroundMenu_ = nullptr;
    QMenu* recentMenu_ = nullptr;
    QLabel* statusMessage_ = nullptr;
    QLabel* statusPosition_ = nullptr;
    QLabel* statusTool_ = nullptr;
    QLabel* statusZoom_ = nullptr;
    TGuideWindow* guide_ = nullptr;
    QHash<QString, QAction*> actions_;
    QHash<int, QAction*> toolItems_;  // by TShortcutCommand
    std::vector<QAction*> toolChecks_;
    std::vector<QAction*> brushItems_;
    TPluginRunner pluginRunner_;
};
