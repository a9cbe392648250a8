/*
 * Runs the editor's main window: it turns menu clicks, keys, pointer moves and the wheel into
 * changes of the document and then shows the result. Named commands meet in RunCommand, which
 * hands a tool to chooseTool or calls a method; pointer events go from the view's callbacks to the
 * current tool. These paths share document_, settings_, tool_, pointer_ and hover_, and Draw
 * brings the picture, panels, ticks and scroll bars into line with them. The constructor builds
 * the widgets, and FormShow has to follow it to load settings and program data. Text added to
 * LogLines shows after SyncLog.
 */
#include "editor/app/TForm1.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QScreen>
#include <QScrollBar>
#include <QSplitter>
#include <QStatusBar>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "editor/app/TGuideWindow.h"
#include "editor/app/TLogLinesModel.h"
#include "editor/app/TMapView.h"
#include "editor/core/EditorRules.h"
#include "editor/core/ProgramData.h"
#include "editor/core/VirtualKeys.h"
#include "editor/plugin/PluginRecovery.h"

using namespace EditorRules;
using C = TShortcutCommand;

namespace {

// Looks in the built-in table, not in the user's list, because the menus are built in the
// constructor before registerShortcuts fills that list. Key 0 counts as no key, and a command
// without a key gives an empty string, so addItem adds nothing to the caption.
QString defaultKeyText(C command) {
    for (const TShortcutDefault& d : ShortcutDefaults())
        if (d.Command == command && d.Key != 0) return KeyName(d.Key);
    return QString();
}

}  // namespace

// Works out the folders from the program folder and delegates, so both constructors run the same
// set-up.
TForm1::TForm1(TModalQuestions& questions, const QString& programFolder, QWidget* parent)
    : TForm1(questions, TEditorFolders::BesideProgram(programFolder), parent) {}

// Builds the window without reading any settings or program data; FormShow does that later.
// startFolder_ is taken in the initialiser list because the first statement of the body changes
// the current folder, and FormShow needs the old one to resolve a relative map name from the
// command line.
TForm1::TForm1(TModalQuestions& questions, const TEditorFolders& folders, QWidget* parent)
    : QMainWindow(parent),
      questions_(questions),
      folders_(folders),
      programFolder_(folders.WorkFolder),
      startFolder_(QDir::currentPath()),
      document_(std::make_unique<TVTObj>()),
      editor_(std::make_unique<TVTEditor>(questions)),
      settings_(std::make_unique<TSettings>()) {
    // Comes before RecentMapsPath, which makes its path absolute and would resolve a relative one
    // against whatever folder is current.
    QDir::setCurrent(programFolder_);
    // Has to exist before buildMainMenu, which fills the Recent Maps menu from it.
    recent_ = std::make_unique<TRecentMaps>(RecentMapsPath());
    document_->Grid->GridPen = QPen(QColor(0xDD, 0xDD, 0xDD), 1, Qt::SolidLine);
    buildLayout();
    buildMainMenu();
    buildPopupMenu();
    resize(640, 480);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    // A filter on the application sees a key before the control that has the focus does, so
    // shortcuts work wherever the focus is inside the window. The destructor takes it off again.
    qApp->installEventFilter(this);
    SetTitle();
}

// Cuts the links into this object before its members go: first the key filter, then the pointer to
// a tool that belongs to editor_, then the view's callbacks, whose lambdas capture this.
TForm1::~TForm1() {
    qApp->removeEventFilter(this);
    tool_ = nullptr;
    // The view outlives the document while the base class deletes the children.
    view_->OnMouseMove = view_->OnMouseDown = view_->OnMouseUp = nullptr;
    view_->OnWheel = nullptr;
    view_->OnContextMenu = nullptr;
    view_->OnResize = nullptr;
    document_->Canvas = nullptr;
}

// Puts the info panel above the log on the left and the map view with its scroll bars on the
// right, then connects the view's events. It has to run before the first Draw, which needs the
// view, the bars and the status labels. The widgets belong to their Qt parents, so the raw
// pointers kept here are not deleted by hand.
void TForm1::buildLayout() {
    auto* splitter = new QSplitter(Qt::Horizontal, this);
    auto* left = new QSplitter(Qt::Vertical, splitter);
    auto* infoGroup = new QGroupBox(QStringLiteral("Info"), left);
    auto* infoLayout = new QVBoxLayout(infoGroup);
    infoLabel_ = new QLabel(infoGroup);
    infoLabel_->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    infoLabel_->setMinimumWidth(150);
    infoLayout->addWidget(infoLabel_);
    // A view over the lines rather than a text box: a large map's description is hundreds of
    // thousands of lines, which a text document would lay out all at once.
    logModel_ = new TLogLinesModel(this);
    logPane_ = new QListView(left);
    logPane_->setModel(logModel_);
    // Lets the list take one row's size for all of them instead of measuring each line. It relies
    // on rows of equal height, which is why word wrap is off.
    logPane_->setUniformItemSizes(true);
    logPane_->setWordWrap(false);
    logPane_->setTextElideMode(Qt::ElideNone);
    logPane_->setSelectionMode(QAbstractItemView::NoSelection);
    logPane_->setFocusPolicy(Qt::NoFocus);  // the window takes every key; no row is current
    logPane_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    logPane_->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    logPane_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    logPane_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    logPane_->setStyleSheet(QStringLiteral("QListView { background: #D4D0C8; }"));
    left->addWidget(infoGroup);
    left->addWidget(logPane_);

    auto* right = new QWidget(splitter);
    auto* grid = new QGridLayout(right);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    view_ = new TMapView(right);
    vScroll_ = new QScrollBar(Qt::Vertical, right);
    hScroll_ = new QScrollBar(Qt::Horizontal, right);
    grid->addWidget(view_, 0, 0);
    grid->addWidget(vScroll_, 0, 1);
    grid->addWidget(hScroll_, 1, 0);
    splitter->addWidget(left);
    splitter->addWidget(right);
    // Gives the map side the extra width when the window grows. The sizes 180 and 460 below add up
    // to 640, the width the constructor asks for.
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({180, 460});
    setCentralWidget(splitter);

    view_->OnMouseMove = [this](QMouseEvent* e) { ViewMouseMove(e->position()); };
    view_->OnMouseDown = [this](QMouseEvent* e) {
        // A press runs a move first: a tool's MouseDown takes no coordinates, so pointer_ and
        // hover_ must already belong to the place of the press.
        ViewMouseMove(e->position());
        ViewMouseDown(e->button());
    };
    view_->OnMouseUp = [this](QMouseEvent* e) { ViewMouseUp(e->button()); };
    view_->OnWheel = [this](QWheelEvent* e) { viewWheel(e); };
    view_->OnContextMenu = [this](QPoint global) {
        if (tool_) {
            // Takes the tool through a fresh start on the document before the menu opens. The
            // result of Deactivate can be ignored here because Draw follows in any case.
            tool_->Deactivate();
            tool_->Activate(*document_);
        }
        Draw();
        popup_->popup(global);
    };
    view_->OnResize = [this] { Draw(); };
    // The document paints straight into the view's bitmap, so the view has to outlive that use;
    // the destructor clears the pointer.
    document_->Canvas = &view_->Bitmap;

    // The message takes the room left of the three fields; menu hints cover it only while shown.
    statusMessage_ = new QLabel(this);
    statusBar()->addWidget(statusMessage_, 1);
    // Makes a status field at least as wide as a long sample text in the label's own font, so that
    // the fields keep their places while the numbers change. It is a minimum: a longer text can
    // still widen the field.
    const auto field = [this](const char* widest) {
        auto* label = new QLabel(this);
        label->setMinimumWidth(label->fontMetrics().horizontalAdvance(QLatin1String(widest)));
        statusBar()->addPermanentWidget(label);
        return label;
    };
    statusPosition_ = field("X: -0000.000  Y: -0000.000");
    statusTool_ = field("Tool: Add Spawnpoint Neutral");
    statusZoom_ = field("Zoom: 00000%");

    // A moved bar sets that centre coordinate to its position on the grid.
    connect(hScroll_, &QScrollBar::valueChanged, this, [this](int v) {
        // updateScrollBars moves the bars itself. Without this test its setValue would come back
        // here and overwrite the centre: a centre of 12.7 is shown as 12, and 12, snapped to the
        // grid, would replace it.
        if (settingScrollBars_) return;
        document_->Grid->CentreX = document_->Grid->SnapPoint({double(v), 0}).x();
        Draw();
    });
    connect(vScroll_, &QScrollBar::valueChanged, this, [this](int v) {
        if (settingScrollBars_) return;
        document_->Grid->CentreY = document_->Grid->SnapPoint({0, double(v)}).y();
        Draw();
    });
}

// Creates a menu item and enters it in actions_ under its path, by which other methods find it.
// defaultKey is a command number, not a key code; a negative one marks an item without a shortcut.
// Items with a command are also kept in keyedItems_ with their plain caption, so
// refreshShortcutKeys can write the key behind it anew.
QAction* TForm1::addItem(QMenu* menu, const QString& path, const QString& caption, std::function<void()> run,
                         int defaultKey) {
    QString text = caption;
    if (defaultKey >= 0) {
        const QString key = defaultKeyText(C(defaultKey));
        // Qt shows the text after a tab in the shortcut column without binding the key. The key
        // itself is served by KeyDown.
        if (!key.isEmpty()) text += QLatin1Char('\t') + key;
    }
    QAction* action = menu->addAction(text);
    if (defaultKey >= 0) keyedItems_.push_back({action, caption, C(defaultKey)});
    // An item without a function, such as "Cancel" in the popup menu, is left unconnected:
    // choosing it just closes the menu.
    if (run) connect(action, &QAction::triggered, this, [run = std::move(run)] { run(); });
    actions_.insert(path, action);
    return action;
}

// Builds the menu bar once, from the constructor. The path strings are keys: refreshChecks looks
// up "View/Grid/: Snap" and refreshShortcutKeys looks up "File/Save", so a path changed here has
// to change there too. The Plugins menu stays empty until FormShow calls BuildPluginsMenu.
void TForm1::buildMainMenu() {
    QMenu* file = menuBar()->addMenu(QStringLiteral("File"));
    addItem(file, "File/New", "New", [this] { New1Click(); });
    addItem(file, "File/Load", "Load", [this] { Load1Click(); });
    recentMenu_ = file->addMenu(QStringLiteral("Recent Maps"));
    actions_.insert(QStringLiteral("File/Recent Maps"), recentMenu_->menuAction());
    rebuildRecentMenu();
    addItem(file, "File/Save", "Save", [this] { Save1Click(); });
    addItem(file, "File/Save As", "Save As", [this] { SaveAs1Click(); });
    file->addSeparator();
    addItem(file, "File/Save Screenshot", "Save Screenshot", [this] { SaveScreenshot(); });
    file->addSeparator();
    addItem(file, "File/Test", "Test", [this] { SaveandTest1Click(); });
    addItem(file, "File/Test and exit", "Test and exit", [this] { SavetestandExit1Click(); });
    file->addSeparator();
    addItem(file, "File/Execute Plugin", "Execute Plugin", [this] { ExecutePlugin(); });
    file->addSeparator();
    addItem(file, "File/Exit", "Exit", [this] { Exit1Click(); });

    QMenu* edit = menuBar()->addMenu(QStringLiteral("Edit"));
    addItem(edit, "Edit/Undo", "Undo", [this] {
        Undo1Click();
    })->setShortcut(QKeySequence(QStringLiteral("Ctrl+Z")));
    addItem(edit, "Edit/Redo", "Redo", [this] {
        Redo1Click();
    })->setShortcut(QKeySequence(QStringLiteral("Ctrl+X")));
    addItem(edit, "Edit/Undo Max", "Undo Max", [this] { UndoMax1Click(); });
    addItem(edit, "Edit/Shortcuts", "Shortcuts", [this] {
        // Once the dialog reports a change, the captions and the Ctrl+S bindings have to be worked
        // out again from the new table.
        if (questions_.EditShortcuts(settings_->Shortcuts)) refreshShortcutKeys();
    });

    QMenu* view = menuBar()->addMenu(QStringLiteral("View"));
    QMenu* brush = view->addMenu(QStringLiteral("Platform Brush"));
    const std::pair<const char*, Qt::BrushStyle> brushes[] = {{": Clear", Qt::NoBrush},
                                                              {": Diagonal", Qt::FDiagPattern},
                                                              {": Hatch", Qt::DiagCrossPattern},
                                                              {": Solid", Qt::SolidPattern}};
    for (const auto& [caption, style] : brushes) {
        QAction* a =
            addItem(brush, QStringLiteral("View/Platform Brush/") + caption, caption, [this, style = style] {
                // The lambda holds its own copy of the style because the array of brushes is local
                // and gone by the time the item is clicked. The brush is kept in the map, so
                // refreshChecks reads it back from there.
                document_->Map->PlatformBrush = QBrush(QColor(0xDD, 0xDD, 0xDD), style);
                Draw();
            });
        a->setCheckable(true);
        // Stores the style number with the item, so refreshChecks can tick the one that matches
        // the map's brush.
        a->setData(int(style));
        brushItems_.push_back(a);
    }
    QMenu* gridMenu = view->addMenu(QStringLiteral("Grid"));
    addItem(gridMenu, "View/Grid/Auto scroll", "Auto scroll", [this] {
        // The box opens with the current speed. Text that is not a number counts as 0, and the
        // result goes through SaneScrollSpeed before it is kept.
        QString value = FormatNumber(settings_->ScrollSpeed);
        if (questions_.Input(QStringLiteral("Auto scroll speed"), QStringLiteral("Speed:"), value))
            settings_->ScrollSpeed = TSettings::SaneScrollSpeed(ParseNumber(value).value_or(0));
    });
    addItem(gridMenu, "View/Grid/Reset", "Reset", [this] {
        document_->Grid->Reset();
        Draw();
    });
    addItem(gridMenu, "View/Grid/Settings", "Settings", [this] {
        questions_.GridSettings(*document_->Grid);
        Draw();
    });
    addItem(gridMenu, "View/Grid/: Snap", ": Snap", [this] {
        // Qt flips the tick of a checkable item by itself on a click, in step with this setting.
        // refreshChecks sets it again from the setting at each full Draw.
        settings_->Snap = !settings_->Snap;
    })->setCheckable(true);
    addItem(view, "View/Render Hierarchy", "Render Hierarchy", [this] {
        questions_.RenderOrder(document_->RenderOrder);
        Draw();
    });

    QMenu* data = menuBar()->addMenu(QStringLiteral("Program Data"));
    addItem(data, "Program Data/Select Program", "Select Program", [this] { SelectModClick(); });
    addItem(data, "Program Data/Reload", "Reload", [this] {
        Reload1Click();
        Draw();
    });
    addItem(data, "Program Data/Clear Debug Info", "Clear Debug Info", [this] { ClearDebugInfo1Click(); });
    addItem(data, "Program Data/: Debug Info", ": Debug Info", [this] { Debug1Click(); })->setCheckable(true);

    pluginsMenu_ = menuBar()->addMenu(QStringLiteral("Plugins"));

    QMenu* help = menuBar()->addMenu(QStringLiteral("Help"));
    addItem(help, "Help/Documentation", "Documentation", [this] { Documentation1Click(); });
    addItem(help, "Help/Opening Window", "Opening Window", [this] { OpeningWindow(); });
    addItem(help, "Help/About", "About", [this] { About1Click(); });
}

// An item that stands for a command that picks a tool. It goes into toolItems_, where RunCommand
// finds the item to tick, and into toolChecks_, so that ClearToolChecks can untick it when another
// tool is chosen.
QAction* TForm1::addTool(QMenu* menu, const QString& path, const QString& caption, C command) {
    QAction* a = addItem(
        menu, path, caption, [this, command] { RunCommand(command); }, int(command));
    a->setCheckable(true);
    toolItems_.insert(int(command), a);
    toolChecks_.push_back(a);
    return a;
}

// Builds the context menu of the map view. The weapon, foreground and background submenus are left
// empty here, because their entries come from the loaded program data; rebuildToolMenus fills
// them.
void TForm1::buildPopupMenu() {
    popup_ = new QMenu(this);
    addItem(
        popup_, "Center View", "Center View", [this] { RunCommand(C::CenterView); }, int(C::CenterView));
    addItem(
        popup_, "Zoom out", "Zoom out", [this] { RunCommand(C::ZoomOut); }, int(C::ZoomOut));
    addItem(
        popup_, "Zoom in", "Zoom in", [this] { RunCommand(C::ZoomIn); }, int(C::ZoomIn));
    addItem(popup_, "Grid Settings", "Grid Settings", [this] {
        questions_.GridSettings(*document_->Grid);
        Draw();
    });
    addItem(
        popup_, "Map Name", "Map Name", [this] { Name1Click(); }, int(C::ChangeName));
    addItem(popup_, "Replace Weapon", "Replace Weapon", [this] { mitReplaceWeaponClick(); });
    addItem(popup_, "Cancel", "Cancel", nullptr);
    // The second column of the old menu follows a separator here.
    popup_->addSeparator();
    addItem(popup_, "Tools:", "Tools:", nullptr)->setEnabled(false);
    addTool(popup_, "Boundary Size", "Boundary Size", C::MapBoundary);

    QMenu* move = popup_->addMenu(QStringLiteral("Size and Move map"));
    addItem(move, "Size and Move map/Translate Horizontally", "Translate Horizontally",
            [this] { TransXClick(); });
    addItem(move, "Size and Move map/Translate Vertically", "Translate Vertically",
            [this] { TransYClick(); });
    addItem(move, "Size and Move map/Scale Horizontally", "Scale Horizontally", [this] { ScaleXClick(); });
    addItem(move, "Size and Move map/Scale Vertically", "Scale Vertically", [this] { ScaleYClick(); });

    QMenu* platform = popup_->addMenu(QStringLiteral("Platform"));
    addTool(platform, "Platform/Add", "Add", C::AddPlatform);
    addTool(platform, "Platform/Add Custom", "Add Custom", C::AddCustomPlatform);
    addTool(platform, "Platform/Add Bounce", "Add Bounce", C::AddBouncePlatform);
    addTool(platform, "Platform/Clone", "Clone", C::ClonePlatform);
    addTool(platform, "Platform/Mirror", "Mirror", C::MirrorPlatform);
    addTool(platform, "Platform/Edit", "Edit", C::EditPlatform);
    addTool(platform, "Platform/Move TL", "Move TL", C::MovePlatformTL);
    addTool(platform, "Platform/Move BR", "Move BR", C::MovePlatformBR);
    addTool(platform, "Platform/Move", "Move", C::MovePlatform);
    addTool(platform, "Platform/Delete", "Delete", C::DeletePlatform);

    QMenu* item = popup_->addMenu(QStringLiteral("Item"));
    QMenu* addItemMenu = item->addMenu(QStringLiteral("Add Item"));
    addTool(addItemMenu, "Item/Add Item/Ammo", "Ammo", C::AddAmmo);
    addTool(addItemMenu, "Item/Add Item/Health", "Health", C::AddHealth);
    addTool(addItemMenu, "Item/Add Item/Armour", "Armour", C::AddArmour);
    addTool(addItemMenu, "Item/Add Item/Jet Pack", "Jet Pack", C::AddJetpack);
    weaponMenu_ = item->addMenu(QStringLiteral("Add Weapon"));
    addTool(item, "Item/Delete", "Delete", C::DeleteItem);

    QMenu* spawn = popup_->addMenu(QStringLiteral("Spawnpoint"));
    QMenu* addSpawn = spawn->addMenu(QStringLiteral("Add"));
    addTool(addSpawn, "Spawnpoint/Add/Neutral", "Neutral", C::AddNeutralSpawnpoint);
    addTool(addSpawn, "Spawnpoint/Add/Red", "Red", C::AddRedSpawnpoint);
    addTool(addSpawn, "Spawnpoint/Add/Blue", "Blue", C::AddBlueSpawnpoint);
    addTool(spawn, "Spawnpoint/Delete", "Delete", C::DeleteSpawnpoint);

    QMenu* terrain = popup_->addMenu(QStringLiteral("Terrain"));
    foregroundMenu_ = terrain->addMenu(QStringLiteral("Add Foreground"));
    backgroundMenu_ = terrain->addMenu(QStringLiteral("Add Background"));
    addTool(terrain, "Terrain/Delete Foreground", "Delete Foreground", C::DeleteForeground);
    addTool(terrain, "Terrain/Delete Background", "Delete Background", C::DeleteBackground);

    addTool(popup_, "Delete ", "Delete ", C::DeleteAnything);
    addTool(popup_, "None", "None", C::ToolNone);
}

// Refills the three submenus that depend on program data. It has to run whenever the weapon or
// sprite lists have changed, because the entries pass on their row number as the index into those
// lists.
void TForm1::rebuildToolMenus() {
    const auto rebuild = [this](QMenu* menu, const QString& prefix, const QStringList& names,
                                const std::function<void(int)>& choose) {
        for (QAction* a : menu->actions()) {
            actions_.remove(prefix + a->text());
            // toolChecks_ holds plain pointers, and clear() below deletes the menu's own actions.
            // An entry left in the list would be touched after its deletion by the next
            // ClearToolChecks.
            std::erase(toolChecks_, a);
        }
        menu->clear();
        for (int i = 0; i < names.size(); ++i) {
            QAction* a = menu->addAction(QString(names[i]).replace(QLatin1Char('&'), QStringLiteral("&&")));
            a->setCheckable(true);
            // choose and i are captured by value, since both belong to a call that has ended when
            // the item is clicked.
            connect(a, &QAction::triggered, this, [choose, i] { choose(i); });
            actions_.insert(prefix + names[i], a);
            toolChecks_.push_back(a);
        }
    };
    QStringList weapons, sprites;
    // Names are collected in list order without skipping any, so row 3 of the menu is Weapons[3];
    // selectWeapon depends on that, and selectTerrain depends on the same for sprites.
    for (const RWeapon& w : document_->Sprites->Weapons) weapons << w.Name;
    for (const TSprite& s : document_->Sprites->Sprites) sprites << s.Name;
    rebuild(weaponMenu_, QStringLiteral("Item/Add Weapon/"), weapons, [this](int i) { selectWeapon(i); });
    rebuild(foregroundMenu_, QStringLiteral("Terrain/Add Foreground/"), sprites,
            [this](int i) { selectTerrain(i, true); });
    rebuild(backgroundMenu_, QStringLiteral("Terrain/Add Background/"), sprites,
            [this](int i) { selectTerrain(i, false); });
}

// Fills the user's table in the order of ShortcutDefaults(). refreshShortcutKeys pairs the two
// lists by position, so an entry left out or moved here would put keys behind the wrong captions.
// The command is copied into each handler because the loop variable does not last.
void TForm1::registerShortcuts() {
    settings_->Shortcuts.clear();
    for (const TShortcutDefault& d : ShortcutDefaults()) {
        const C command = d.Command;
        settings_->AddShortcut(QString::fromLatin1(d.Label), d.Key, [this, command] { RunCommand(command); });
    }
}

void TForm1::FormShow(const QStringList& arguments) {
    // Finishes the start-up in a fixed order: shortcuts, settings, program data, the map named on
    // the command line, then an offer to restore after a plug-in crash. The picture is drawn at
    // the end, when all of these are settled.
    document_->Canvas = &view_->Bitmap;
    registerShortcuts();
    QDir::setCurrent(programFolder_);
    // Settings that cannot be loaded are taken as a first start: the game's own program is offered
    // in the list if its file exists, and the welcome text leads to the program list.
    if (settings_->LoadFromFile(DataFilePath(), *document_->Grid)) {
        LoadData();
    } else {
        const QString game = folders_.GameProgram;
        if (QFileInfo(game).isFile()) settings_->Programs << QFileInfo(game).absoluteFilePath();
        OpeningWindow();
    }
    // Has to wait for the settings, so that the menus show the user's keys instead of the defaults
    // they were built with.
    refreshShortcutKeys();
    // The setting and the render order each hold this flag, so the value just loaded is copied to
    // the platform layer. Reversedraw1Click keeps the two equal later on.
    for (auto& e : document_->RenderOrder.Entries)
        if (e.Layer == TDynamicRenderArray::Platforms) e.Reverse = settings_->ReverseDraw;
    SelectNoTool();
    if (!arguments.isEmpty()) {
        // A relative path names a file of the folder the editor was started in; the program
        // folder has been made current since.
        const QString path = QDir(startFolder_).absoluteFilePath(arguments.first());
        QDir::setCurrent(programFolder_);
        QString error;
        if (document_->Map->LoadFromFile(path, &error)) {
            ShowStatus(QStringLiteral("Loaded ") + QFileInfo(path).fileName() + QStringLiteral(": ") +
                       MapSummary(*document_->Map));
            rememberMap(path);
            showWholeMap();
        } else {
            questions_.Message(WithReason(QStringLiteral("Error loading ") + path, error));
            ShowStatus(WithReason(QStringLiteral("Could not load ") + QFileInfo(path).fileName(), error));
        }
        // Runs after a failed load as well, so the log and the items' sprites describe whatever
        // the map now holds.
        document_->Map->Describe(LogLines);
        document_->Sprites->MatchMapItems(*document_->Map);
        SyncLog();
    }
    // A plug-in that crashed the editor left the map as it was before it ran.
    if (TPluginRecovery::OfferRestore(programFolder_, *document_->Map, questions_)) {
        // The restored map is left without a file name, so Save asks for one. Modified is set
        // after Clear so that SaveCheck will ask before this map is dropped.
        CurrentFile.clear();
        document_->Undo->Clear();
        document_->Undo->Modified = true;
        document_->Sprites->MatchMapItems(*document_->Map);
    }
    *document_->SoldierImage = TVTObj::SoldierPicture();
    SetTitle();
    BuildPluginsMenu(PluginFiles());
    Draw();
}

// Accepts the event to let the window close, or ignores it to keep the window open. exit_ marks a
// close that is already settled, as after SavetestandExit1Click, and such a close asks nothing.
void TForm1::closeEvent(QCloseEvent* event) {
    SelectNoTool();
    if (exit_) {
        event->accept();
        return;
    }
    // A cancelled question, a cancelled file dialog and a failed write all give false, so none of
    // them loses the map.
    if (!SaveCheck()) {
        event->ignore();
        return;
    }
    // The settings are written once closing is certain. The program folder is made current first,
    // as in FormShow, so that a relative data path would name the same file for loading and for
    // saving.
    QDir::setCurrent(programFolder_);
    settings_->SaveToFile(DataFilePath(), *document_->Grid);
    exit_ = true;
    event->accept();
}

void TForm1::SyncLog() {
    // Hands the current lines to the list's model. LogLines is a plain list, so code that fills or
    // clears it calls this afterwards to make the change visible.
    logModel_->Show(LogLines, logPane_->fontMetrics());
}

// ---- Plug-ins ----

QStringList TForm1::PluginFiles() const {
    // Gives bare file names without the folder, in the order the directory yields them;
    // pluginclick puts the folder in front.
    return QDir(folders_.PluginFolder).entryList({QStringLiteral("*.so")}, QDir::Files, QDir::Unsorted);
}

// Replaces the whole Plugins menu. clear() deletes the old actions and with them their
// connections.
void TForm1::BuildPluginsMenu(const QStringList& captions) {
    pluginsMenu_->clear();
    for (const QString& caption : captions) {
        // Captions are shown exactly, so an "&" in a file name stays an "&".
        QAction* a =
            pluginsMenu_->addAction(QString(caption).replace(QLatin1Char('&'), QStringLiteral("&&")));
        // Captures the plain caption rather than reading the action's text, in which each "&" is
        // doubled and would no longer match the file name.
        connect(a, &QAction::triggered, this, [this, caption] { pluginclick(caption); });
    }
}

void TForm1::pluginclick(const QString& caption) {
    // Folder and name are joined as they stand, so PluginFolder has to end in a separator. Without
    // a runner the click does nothing.
    if (pluginRunner_) pluginRunner_(*this, folders_.PluginFolder + caption, true);
}

void TForm1::ExecutePlugin() {
    if (pluginRunner_) pluginRunner_(*this, QString(), false);
}

// ---- Tools ----

void TForm1::ClearToolChecks() {
    // The tool items are not an exclusive group for Qt, so one tick at a time is kept by hand: all
    // are cleared here and the chosen one is ticked afterwards.
    for (QAction* a : toolChecks_) a->setChecked(false);
}

// Swaps the current tool; nullptr means none. The old tool is closed while tool_ still points to
// it, and a true answer asks for a redraw. The new one is activated and told at once where the
// pointer is, because a click may come before the next move. Ticks are cleared here, so callers
// tick their item after this call.
void TForm1::SetTool(TMapTool* tool) {
    ClearToolChecks();
    if (tool_ && tool_->Deactivate()) Draw();
    tool_ = tool;
    if (tool_) {
        tool_->Activate(*document_);
        tool_->MouseMove(pointer_.x(), pointer_.y(), hover_);
    }
    view_->update();
}

// The common path for choosing a tool: switch, set its parameter, tick its item, and click at once
// if Ctrl is held. The parameter is set after Activate but before the automatic click, so with
// Ctrl held the new weapon or team is what gets placed. A null item is allowed for tools whose
// menu entry the caller ticks itself.
void TForm1::chooseTool(TMapTool* tool, QAction* item, const std::function<void()>& setParameter) {
    SetTool(tool);
    if (setParameter) setParameter();
    if (item) item->setChecked(true);
    UpdateInfo();
    // A Ctrl release that reached a dialog instead of the window must not leave the auto-click on.
    if (!(QGuiApplication::keyboardModifiers() & Qt::ControlModifier)) autoClick_ = false;
    if (!autoClick_ || !tool) return;
    // With Ctrl held the chosen tool clicks at once where the pointer is.
    const bool clickTwice =
        tool == &editor_->PlatformClone || tool == &editor_->PlatformMirror || tool == &editor_->PlatformMove;
    // These three tools get a press and a release together, with a redraw in any case. The others
    // get a press alone and redraw if MouseDown answers true.
    if (clickTwice) {
        tool->MouseDown();
        tool->MouseUp();
        Draw();
    } else if (tool->MouseDown()) {
        Draw();
    }
}

// Weapon entries are not in toolItems_, so chooseTool gets no item and the tick is set afterwards;
// set earlier, it would be wiped by SetTool. The row number equals the weapon index, and the range
// test covers an index without a row.
void TForm1::selectWeapon(int index) {
    chooseTool(&editor_->WeaponAdd, nullptr, [this, index] { editor_->WeaponAdd.SelectWeapon(index); });
    const QList<QAction*> entries = weaponMenu_->actions();
    if (index >= 0 && index < entries.size()) entries[index]->setChecked(true);
}

// Serves three keys with one tool: step 1 goes to the next weapon, -1 to the previous one, and 0
// keeps the tool's present weapon. With no weapons loaded it returns before the current tool is
// touched.
void TForm1::weaponShortcut(int step) {
    if (document_->Sprites->Weapons.empty()) return;
    TWeaponAddTool& tool = editor_->WeaponAdd;
    chooseTool(&tool, nullptr, [&tool, step] {
        if (step > 0) tool.StepForward();
        if (step < 0) tool.StepBack();
    });
    // The index is read after chooseTool, because the step was taken inside that call.
    const QList<QAction*> entries = weaponMenu_->actions();
    if (tool.WeaponIndex() >= 0 && tool.WeaponIndex() < entries.size())
        entries[tool.WeaponIndex()]->setChecked(true);
}

void TForm1::selectTerrain(int index, bool foreground) {
    (foreground ? lastForeground_ : lastBackground_) = index;
    QMenu* menu = foreground ? foregroundMenu_ : backgroundMenu_;
    const QList<QAction*> entries = menu->actions();
    // An index without a menu row gives a null item, so nothing is ticked, but the tool still
    // receives the index.
    chooseTool(&editor_->TerrainAdd, index >= 0 && index < entries.size() ? entries[index] : nullptr,
               [this, index, foreground] { editor_->TerrainAdd.SetSprite(index, foreground); });
}

// Asks for the value before any tool is changed, so a cancelled box or text that is no integer
// leaves the current tool in place. The number goes through CustomBounce to the same tool that Add
// Custom uses, but the tick goes to the Add Bounce item.
void TForm1::AddBounceClick() {
    QString value = QStringLiteral("10");
    if (!questions_.Input(QStringLiteral("Bounce value"), QStringLiteral("Bounce value:(0-127)"), value))
        return;
    const auto n = ParseInteger(value);
    if (!n) {
        questions_.Message(QStringLiteral("Invalid Integer"));
        return;
    }
    chooseTool(&editor_->PlatformAddCustom, toolItems_.value(int(C::AddBouncePlatform)),
               [this, b = CustomBounce(*n)] { editor_->PlatformAddCustom.SetBounce(b); });
}

// The one place that maps a command to its action, used by the shortcut handlers and by the menu
// items that stand for a command. toolItems_ gives null for a command without a tool item, and
// chooseTool accepts that. A new command needs a case here; without one it does nothing.
void TForm1::RunCommand(C command) {
    TVTEditor& e = *editor_;
    QAction* item = toolItems_.value(int(command));
    // Captures by reference, which holds because chooseTool has called the parameter function by
    // the time it returns.
    const auto tool = [&](TMapTool* t, std::function<void()> parameter = {}) {
        chooseTool(t, item, parameter);
    };
    switch (command) {
        case C::CenterView:
            CenterView();
            break;
        case C::ZoomIn:
            ZoomIn();
            break;
        case C::ZoomOut:
            ZoomOut();
            break;
        case C::MoveViewUp:
            MoveViewUp();
            break;
        case C::MoveViewDown:
            MoveViewDown();
            break;
        case C::MoveViewLeft:
            MoveViewLeft();
            break;
        case C::MoveViewRight:
            MoveViewRight();
            break;
        case C::ChangeCursor:
            ChangeCursor();
            break;
        case C::ShowSoldier:
            SoldierCursor();
            break;
        case C::ChangeName:
            Name1Click();
            break;
        case C::MapBoundary:
            tool(&e.BoundarySize);
            break;
        case C::AddPlatform:
            tool(&e.PlatformAdd);
            break;
        case C::AddCustomPlatform:
            tool(&e.PlatformAddCustom);
            break;
        case C::AddBouncePlatform:
            AddBounceClick();
            break;
        case C::ClonePlatform:
            tool(&e.PlatformClone);
            break;
        case C::MirrorPlatform:
            tool(&e.PlatformMirror);
            break;
        case C::EditPlatform:
            tool(&e.PlatformEdit);
            break;
        case C::MovePlatformTL:
            tool(&e.PlatformMoveTL);
            break;
        case C::MovePlatformBR:
            tool(&e.PlatformMoveBR);
            break;
        case C::MovePlatform:
            tool(&e.PlatformMove);
            break;
        case C::DeletePlatform:
            tool(&e.PlatformDelete);
            break;
        case C::AddAmmo:
            // One tool adds the different kinds of item. The kind is set on each choice, so a kind
            // left from an earlier choice does not linger.
            tool(&e.ItemAdd, [&e] { e.ItemAdd.SetItemType(ItemAmmo); });
            break;
        case C::AddHealth:
            tool(&e.ItemAdd, [&e] { e.ItemAdd.SetItemType(ItemHealth); });
            break;
        case C::AddArmour:
            tool(&e.ItemAdd, [&e] { e.ItemAdd.SetItemType(ItemArmour); });
            break;
        case C::AddJetpack:
            tool(&e.ItemAdd, [&e] { e.ItemAdd.SetItemType(ItemJetpack); });
            break;
        case C::AddWeapon:
            weaponShortcut(0);
            break;
        case C::AddNextWeapon:
            weaponShortcut(1);
            break;
        case C::AddPreviousWeapon:
            weaponShortcut(-1);
            break;
        case C::DeleteItem:
            tool(&e.ItemDelete);
            break;
        case C::AddNeutralSpawnpoint:
            tool(&e.SpawnpointAdd, [&e] { e.SpawnpointAdd.SetTeam(SpawnNeutral); });
            break;
        case C::AddRedSpawnpoint:
            tool(&e.SpawnpointAdd, [&e] { e.SpawnpointAdd.SetTeam(SpawnRed); });
            break;
        case C::AddBlueSpawnpoint:
            tool(&e.SpawnpointAdd, [&e] { e.SpawnpointAdd.SetTeam(SpawnBlue); });
            break;
        case C::DeleteSpawnpoint:
            tool(&e.SpawnpointDelete);
            break;
        case C::AddForeground:
            // The command names no sprite, so it repeats the one last chosen for this layer, as
            // remembered by selectTerrain. Foreground and background keep separate indices.
            selectTerrain(lastForeground_, true);
            break;
        case C::AddBackground:
            selectTerrain(lastBackground_, false);
            break;
        case C::DeleteForeground:
            tool(&e.TerrainDelete, [&e] { e.TerrainDelete.SetForeground(true); });
            break;
        case C::DeleteBackground:
            tool(&e.TerrainDelete, [&e] { e.TerrainDelete.SetForeground(false); });
            break;
        case C::DeleteAnything:
            tool(&e.AnyDelete);
            break;
        case C::ToolNone:
            // With a null tool chooseTool drops the old tool, ticks "None" and returns before the
            // automatic click.
            tool(nullptr);
            break;
        case C::TranslateHorizontally:
            TransXClick();
            break;
        case C::TranslateVertically:
            TransYClick();
            break;
        case C::ScaleHorizontally:
            ScaleXClick();
            break;
        case C::ScaleVertically:
            ScaleYClick();
            break;
    }
}

// ---- Keys ----

void TForm1::KeyDown(quint16 key) {
    // Key 0 marks a shortcut with no key assigned. Without this test a key event that maps to 0
    // would run all the unassigned commands.
    if (key != 0) {
        // Every entry with the key runs, in table order; a command that fails is skipped.
        const std::vector<TShortCut> table = settings_->Shortcuts;
        // The loop walks a copy of the list, so a handler that changed settings_->Shortcuts would
        // not pull the list from under it.
        for (const TShortCut& s : table) {
            if (s.Key != key || !s.Handler) continue;
            try {
                s.Handler();
            } catch (...) {
            }
            // Some commands, such as MoveViewUp, change the grid without drawing and count on this
            // call to show the result.
            Draw();
        }
    }
    // 17 is the virtual-key code of Ctrl. While the flag is set, chooseTool clicks as soon as a
    // tool is chosen; KeyUp clears it.
    if (key == 17) autoClick_ = true;
}

void TForm1::KeyUp(quint16 key) {
    if (key == 17) autoClick_ = false;
}

// Sees the events of the whole application and picks out key presses and releases meant for this
// window. Anything else goes on to the base class untouched.
bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease)
        return QMainWindow::eventFilter(watched, event);
    auto* widget = qobject_cast<QWidget*>(watched);
    // The window sees the keys of all its controls, but not those of dialogs or open menus.
    if (!widget || widget->window() != this || QApplication::activeModalWidget() ||
        QApplication::activePopupWidget())
        return QMainWindow::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    const quint16 code = VirtualKeyFromQt(key->key(), key->modifiers() & Qt::KeypadModifier);
    // Repeated presses of a held key are passed on, so holding a movement key keeps the view
    // moving. Repeated releases are dropped, since they would switch the Ctrl flag off while the
    // key is still down.
    if (type == QEvent::KeyPress)
        KeyDown(code);
    else if (!key->isAutoRepeat())
        KeyUp(code);
    // Keeps the key from the focused control. Menu shortcuts such as Ctrl+Z still work, because Qt
    // matches them before it sends the key press.
    return true;
}

// ---- Pointer and drawing ----

void TForm1::ViewMouseMove(QPointF pixel) {
    // Works out what lies under the pointer, informs the tool, scrolls near the edges and then
    // redraws as much as needed. Other handlers rely on the pointer_ and hover_ it leaves behind.
    // Its argument is in view pixels, not map units.
    view_->setFocus();
    TGrid& grid = *document_->Grid;
    // The clip rectangle follows the bitmap's present size, so it is renewed before the grid is
    // asked to convert a pixel.
    grid.ClipRect = QRectF(0, 0, view_->Bitmap.width(), view_->Bitmap.height());
    // The hit test uses the exact position, so the hovered object is the one really under the
    // pointer. The tool gets the snapped position when Snap is on, and the two can differ by part
    // of a grid step.
    const QPointF raw = grid.ToMap(pixel, false);
    const THoverIndices hit = document_->HitTest(raw.x(), raw.y());
    const bool changed = hit != hover_;
    hover_ = hit;
    pointer_ = grid.ToMap(pixel, settings_->Snap);
    const bool toolRedraw = tool_ && tool_->MouseMove(pointer_.x(), pointer_.y(), hover_);

    bool scrolled = false;
    const double speed = settings_->ScrollSpeed;
    if (speed != 0) {
        const double w = grid.ClipRect.width(), h = grid.ClipRect.height();
        // Within 24 pixels of an edge each move event shifts the centre by ScrollSpeed grid steps:
        // in a view 460 wide that is x below 24 or above 436, and speed 0.5 with a step of 10
        // shifts it by 5. A resting pointer does not scroll. The axes are tested apart, so a
        // corner scrolls both ways.
        if (pixel.x() < 24)
            grid.CentreX -= speed * grid.StepX, scrolled = true;
        else if (pixel.x() > w - 24)
            grid.CentreX += speed * grid.StepX, scrolled = true;
        if (pixel.y() < 24)
            grid.CentreY -= speed * grid.StepY, scrolled = true;
        else if (pixel.y() > h - 24)
            grid.CentreY += speed * grid.StepY, scrolled = true;
    }
    // A full redraw is needed when the picture changes. In cursor mode 1 the cross hair follows
    // the pointer, and so does the soldier, so both need one on each move; otherwise new text in
    // the panels is enough.
    if (changed || toolRedraw || scrolled || cursorMode_ == 1 || showSoldier_)
        Draw();
    else
        UpdateInfo();
}

// The left button goes to the tool, which asks for a redraw by answering true. The middle button
// centres the view on pointer_, the snapped position if Snap is on. Other buttons do nothing here;
// the context menu has its own callback.
void TForm1::ViewMouseDown(Qt::MouseButton button) {
    if (button == Qt::LeftButton) {
        if (tool_ && tool_->MouseDown()) Draw();
    } else if (button == Qt::MiddleButton) {
        document_->Grid->CentreX = pointer_.x();
        document_->Grid->CentreY = pointer_.y();
        Draw();
    }
}

void TForm1::ViewMouseUp(Qt::MouseButton button) {
    // Without a tool the release is ignored, and a redraw follows only if the tool answers true.
    if (button == Qt::LeftButton && tool_ && tool_->MouseUp()) Draw();
}

// Copies the display settings into the document, has it paint the map into the view's bitmap, then
// updates the panels, ticks, scroll bars and title mark. Code that changes the map, the grid or a
// display setting calls this to make the change visible. view_->update() merely schedules the
// repaint of the widget, so it comes after the bitmap is finished.
void TForm1::Draw() {
    // Stops a Draw started from within a Draw, for example by a callback that fires while the
    // widgets are being updated. The inner call is dropped, as the outer one is already painting.
    if (drawing_) return;
    drawing_ = true;
    TVTObj& doc = *document_;
    doc.CrossHair = cursorMode_ != 0;
    doc.ShowSoldier = showSoldier_;
    doc.DrawGrid = settings_->DrawGrid;
    doc.DrawAxis = settings_->DrawAxis;
    doc.Canvas = &view_->Bitmap;
    view_->setCursor(showSoldier_ ? Qt::BlankCursor : Qt::CrossCursor);
    // In mode 2 the document gets the point ChangeCursor stored, while the info panel goes on
    // showing the live pointer.
    doc.DrawMap(hover_, cursorMode_ == 2 ? frozen_ : pointer_);
    UpdateInfo();
    refreshChecks();
    updateScrollBars();
    showModified();
    view_->update();
    drawing_ = false;
}

// Sets the ticks from the state itself, so they come out right however the state was changed, by
// menu, key or loaded settings.
void TForm1::refreshChecks() {
    if (QAction* snap = actions_.value(QStringLiteral("View/Grid/: Snap"))) snap->setChecked(settings_->Snap);
    if (QAction* debug = actions_.value(QStringLiteral("Program Data/: Debug Info")))
        debug->setChecked(settings_->DebugInfo);
    // Compares the style alone and ignores the colour. A map whose brush has none of the listed
    // styles leaves all of these items unticked.
    for (QAction* a : brushItems_)
        a->setChecked(a->data().toInt() == int(document_->Map->PlatformBrush.style()));
    // SetTool clears all tool ticks, so with no tool chosen the "None" item gets its tick back
    // here.
    if (QAction* none = toolItems_.value(int(C::ToolNone))) none->setChecked(tool_ == nullptr);
}

// Scroll bar positions are whole numbers, truncated toward zero and kept within int.
static int barValue(double v) {
    constexpr double Limit = 1 << 30;
    // Written as a negated comparison so that NaN ends here as well; v <= -Limit would be false
    // for it, and converting NaN to int is undefined.
    if (!(v > -Limit)) return -int(Limit);
    if (!(v < Limit)) return int(Limit);
    return int(v);
}

// Sets the bars from the map's bounds and the grid's centre. The range goes first, because a bar
// clamps its value to the range it has. A centre outside the map therefore shows at the end of the
// bar, and the flag keeps that clamped value from being written back to the grid.
void TForm1::updateScrollBars() {
    const TVTMap& m = *document_->Map;
    const TGrid& g = *document_->Grid;
    settingScrollBars_ = true;
    hScroll_->setRange(barValue(m.Left), barValue(m.Right));
    vScroll_->setRange(barValue(m.Top), barValue(m.Bottom));
    hScroll_->setValue(barValue(g.CentreX));
    vScroll_->setValue(barValue(g.CentreY));
    // Both step sizes follow the grid step, rounded and never below 1: a step of 32 gives 32,
    // while 0.25 would round to 0 and leave the arrows without effect. A click beside the slider
    // thus moves as far as a click on an arrow.
    hScroll_->setSingleStep(std::max(1, barValue(std::round(g.StepX))));
    hScroll_->setPageStep(std::max(1, barValue(std::round(g.StepX))));
    vScroll_->setSingleStep(std::max(1, barValue(std::round(g.StepY))));
    vScroll_->setPageStep(std::max(1, barValue(std::round(g.StepY))));
    settingScrollBars_ = false;
}

// Rebuilds the info panel and the three status fields from the current state without painting the
// map, so it is cheap enough for each pointer move. The lines keep a fixed order, and an object
// that is not hovered leaves an empty line, so the rows below do not jump.
void TForm1::UpdateInfo() {
    const TVTMap& m = *document_->Map;
    QStringList lines;
    const auto xy = [](double x, double y) { return FormatNumber(x) + QLatin1Char(',') + FormatNumber(y); };
    lines << QStringLiteral("Map: ") + m.Name << QString()
          << QStringLiteral("Platforms: %1").arg(m.Platforms.size())
          << QStringLiteral("Items: %1").arg(m.Items.size())
          << QStringLiteral("Spawnpoints: %1").arg(m.Spawnpoints.size()) << QString()
          << QStringLiteral("Tool: ") + (tool_ ? tool_->Caption : QStringLiteral("None")) << QString()
          << QStringLiteral("X: ") + FormatNumber(pointer_.x())
          << QStringLiteral("Y: ") + FormatNumber(pointer_.y()) << QString();
    // hover_ may still hold indices from before the map changed: New1Click, for one, empties the
    // map and draws without a new hit test. Each index is therefore checked against the present
    // size, and a negative one means nothing is hovered.
    const auto valid = [](qint32 i, size_t n) { return i >= 0 && size_t(i) < n; };
    QString line;
    if (valid(hover_.Platform, m.Platforms.size())) {
        const RPlatform& p = m.Platforms[size_t(hover_.Platform)];
        line = QStringLiteral("Platform: %1 ").arg(hover_.Platform) + xy(p.X, p.Y) + QLatin1Char(' ') +
               xy(p.X2, p.Y2);
    }
    lines << line;
    line.clear();
    if (valid(hover_.Item, m.Items.size())) {
        const RItem& it = m.Items[size_t(hover_.Item)];
        line = it.Type == ItemWeapon ? QStringLiteral("Item: Weapon\\") + it.Name
                                     : QStringLiteral("Item: ") + TVTMap::TypeName(it.Type);
        line += QLatin1Char(' ') + xy(it.X, it.Y);
    }
    lines << line;
    line.clear();
    if (valid(hover_.Spawnpoint, m.Spawnpoints.size())) {
        const RSpawnpoint& s = m.Spawnpoints[size_t(hover_.Spawnpoint)];
        line = QStringLiteral("Spawnpoint: ") + SpawnTeamName(s.Type) + QLatin1Char(' ') + xy(s.X, s.Y);
    }
    lines << line;
    // Terrain pieces are entries of Items too, so this index and the next are checked against that
    // list.
    lines << (valid(hover_.Foreground, m.Items.size())
                  ? QStringLiteral("Foreground: ") + m.Items[size_t(hover_.Foreground)].Name
                  : QString());
    lines << (valid(hover_.Background, m.Items.size())
                  ? QStringLiteral("Background: ") + m.Items[size_t(hover_.Background)].Name
                  : QString());
    // The same lines are kept with "\r" between them in info_ and with "\n" in the label, which
    // needs that to break them.
    info_ = lines.join(QLatin1Char('\r'));
    infoLabel_->setText(lines.join(QLatin1Char('\n')));
    statusPosition_->setText(QStringLiteral("X: ") + FormatNumber(pointer_.x()) + QStringLiteral("  Y: ") +
                             FormatNumber(pointer_.y()));
    statusTool_->setText(QStringLiteral("Tool: ") + (tool_ ? tool_->Caption : QStringLiteral("None")));
    statusZoom_->setText(QStringLiteral("Zoom: ") + FormatNumber(document_->Grid->Zoom) + QLatin1Char('%'));
}

void TForm1::SoldierCursor() {
    showSoldier_ = !showSoldier_;
    Draw();
}

void TForm1::ChangeCursor() {
    // Steps through 0, no cross hair; 1, a cross hair that follows the pointer; 2, one frozen at
    // the point where the pointer is now; and back to 0.
    cursorMode_ = (cursorMode_ + 1) % 3;
    if (cursorMode_ == 2) frozen_ = pointer_;
    Draw();
}

// Shifts the centre by one grid step and does not draw, like the three methods after it. KeyDown
// draws after each command; another caller would have to do so itself.
void TForm1::MoveViewUp() {
    document_->Grid->CentreY -= document_->Grid->StepY;
}
void TForm1::MoveViewDown() {
    document_->Grid->CentreY += document_->Grid->StepY;
}
void TForm1::MoveViewLeft() {
    document_->Grid->CentreX -= document_->Grid->StepX;
}
void TForm1::MoveViewRight() {
    document_->Grid->CentreX += document_->Grid->StepX;
}

// Doubles the zoom, for example from 100 to 200, and leaves the centre where it is. SaneZoom has
// the last word on the value, and ZoomOut halves it in the same way.
void TForm1::ZoomIn() {
    document_->Grid->Zoom = TGrid::SaneZoom(document_->Grid->Zoom * 2);
    Draw();
}

void TForm1::ZoomOut() {
    document_->Grid->Zoom = TGrid::SaneZoom(document_->Grid->Zoom / 2);
    Draw();
}

// Uses pointer_, so with Snap on the view centres on a grid point. The pointer itself does not
// move, so it then stands over another place of the map.
void TForm1::CenterView() {
    document_->Grid->CentreX = pointer_.x();
    document_->Grid->CentreY = pointer_.y();
    Draw();
}

void TForm1::Reversedraw1Click() {
    // Changes the setting and then copies it to the platform layer's entry, because the render
    // order carries a flag of its own.
    settings_->ReverseDraw = !settings_->ReverseDraw;
    for (auto& e : document_->RenderOrder.Entries)
        if (e.Layer == TDynamicRenderArray::Platforms) e.Reverse = settings_->ReverseDraw;
    Draw();
}

void TForm1::DrawGrid1Click() {
    settings_->DrawGrid = !settings_->DrawGrid;
    Draw();
}

void TForm1::DrawAxis1Click() {
    settings_->DrawAxis = !settings_->DrawAxis;
    Draw();
}

void TForm1::SaveScreenshot() {
    const QString path =
        questions_.SaveFile(QStringLiteral("Bitmaps (*.bmp)|*.bmp"), QString(), QStringLiteral(".bmp"));
    // Saves the bitmap as last drawn: the visible part at the size of the view, with whatever grid
    // or cross hair is on it, not the whole map. An empty path means the dialog was cancelled.
    if (!path.isEmpty()) view_->Bitmap.save(path, "BMP");
}

// ---- Program data ----

bool TForm1::programSelected() const {
    // The index is -1 when no program is chosen, so it has to be tested before it is used on the
    // list, as Test does.
    return settings_->SelectedProgram >= 0 && settings_->SelectedProgram < settings_->Programs.size();
}

// Loads the chosen program's data and then drops the document's pictures, so none of the former
// program's are drawn. A message does not end the work: the menus are still rebuilt from the lists
// as they now stand.
void TForm1::LoadData() {
    const QString message = ProgramData::Load(*settings_, *document_->Sprites, *document_->Map, &LogLines);
    document_->ForgetPictures();
    SyncLog();
    if (!message.isEmpty()) questions_.Message(message);
    rebuildToolMenus();
}

void TForm1::SelectModClick() {
    // The dialog comes back until an answer ends the loop: 1 takes the chosen program, 2 adds one
    // to the list, 3 removes one, and anything else closes it. Adding does not load the program;
    // the user picks it from the list shown again.
    for (;;) {
        SelectNoTool();
        int index = settings_->SelectedProgram;
        const int result = questions_.ProgramList(settings_->Programs, index);
        if (result == 1) {
            // An answer of 1 without a valid row closes the dialog and leaves the loaded data as
            // it is.
            if (index >= 0 && index < settings_->Programs.size()) {
                LogLines.clear();
                settings_->SelectedProgram = index;
                LoadData();
            }
            break;
        }
        if (result == 2) {
            const QString path = questions_.OpenFile(ProgramFilter, QString(), QString());
            if (!path.isEmpty()) settings_->Programs << path;
            continue;
        }
        if (result == 3) {
            // With no valid row there is nothing to remove, so the list is simply shown again.
            if (index < 0 || index >= settings_->Programs.size()) continue;
            const QString text = QStringLiteral("Are you sure you want to remove ") +
                                 settings_->Programs[index] + QStringLiteral(" from the list?");
            if (questions_.Ask(text, QStringLiteral("Confirm"), false) != TModalQuestions::TAnswer::Yes)
                break;
            settings_->Programs.removeAt(index);
            if (settings_->SelectedProgram == index) settings_->SelectedProgram = -1;
            continue;
        }
        break;
    }
    rebuildToolMenus();
    Draw();
}

void TForm1::ClearDebugInfo1Click() {
    LogLines.clear();
    SyncLog();
}

void TForm1::Debug1Click() {
    settings_->DebugInfo = !settings_->DebugInfo;
    // The sprites write to the log through this pointer, and null switches that off. Lines already
    // in the log stay.
    document_->Sprites->Log = settings_->DebugInfo ? &LogLines : nullptr;
    refreshChecks();
}

void TForm1::OpeningWindow() {
    questions_.Message(QStringLiteral(
        "Hello\r\rVTMapEditor.dat was not found so it is assumed this is your first time using this "
        "program,\rTo "
        "finish installing add your copies of Rudivev 2 into the list in the next window.\r\rProblems and "
        "suggestions are welcome in the project's issue tracker."));
    SelectModClick();
}

// ---- File commands ----

// The title carries Qt's placeholder for the modified mark; a "[*]" of a file name is doubled
// so that it is shown as it is.
void TForm1::SetTitle() {
    setWindowTitle(
        QString(WindowTitle(CurrentFile)).replace(QStringLiteral("[*]"), QStringLiteral("[*][*]")) +
        QStringLiteral("[*]"));
    showModified();
}

// Undo->Modified is the one record of unsaved changes; Qt turns the title's placeholder into a
// mark from it. Draw calls this too, so code that draws after a change need not.
void TForm1::showModified() {
    setWindowModified(document_->Undo->Modified);
}

// Writes the map, reports the result and on success adds the path to the recent maps. It leaves
// CurrentFile and the undo history alone, because the callers differ: SaveCheck takes over the new
// name, while SaveWarning keeps the old one.
bool TForm1::writeMap(const QString& path) {
    QString error;
    const QString name = QFileInfo(path).fileName();
    if (document_->Map->SaveToFile(path, &error)) {
        ShowStatus(QStringLiteral("Saved ") + name + QStringLiteral(": ") + MapSummary(*document_->Map));
        rememberMap(path);
        return true;
    }
    questions_.Message(WithReason(QStringLiteral("Error saving ") + path, error));
    ShowStatus(WithReason(QStringLiteral("Could not save ") + name, error));
    return false;
}

// The history is cleared once the file is written, so a failed save keeps both the undo steps and
// the modified mark. After a successful one, changes made before it can no longer be undone.
bool TForm1::saveMapTo(const QString& path) {
    if (!writeMap(path)) return false;
    questions_.Beep();
    document_->Undo->Clear();
    showModified();
    return true;
}

// Answers whether the caller may throw the present map away. True means nothing was changed, the
// user declined to save, or the save worked; false means a cancelled question, a cancelled dialog
// or a failed write, and the caller has to stop.
bool TForm1::SaveCheck() {
    if (!document_->Undo->Modified) return true;
    const auto answer =
        questions_.Ask(QStringLiteral("Do you wish to save first?"), QStringLiteral("Save?"), true);
    if (answer == TModalQuestions::TAnswer::No) return true;
    if (answer == TModalQuestions::TAnswer::Cancel) return false;
    SelectNoTool();
    const QString path = questions_.SaveFile(MapSaveFilter, CurrentFile, QStringLiteral(".vtm"));
    if (path.isEmpty()) return false;
    if (!writeMap(path)) return false;
    CurrentFile = path;
    SetTitle();
    document_->Undo->Clear();
    return true;
}

// Asks even when nothing is unsaved, since the step that follows cannot be undone. The file saved
// here serves as a copy: the dialog starts without a name and CurrentFile stays as it was. False
// has the same meaning as in SaveCheck.
bool TForm1::SaveWarning() {
    const auto answer = questions_.Ask(
        QStringLiteral("Warning, this may irreparably alter map data\rDo you wish to save first?"),
        QStringLiteral("Save?"), true);
    if (answer == TModalQuestions::TAnswer::No) return true;
    if (answer == TModalQuestions::TAnswer::Cancel) return false;
    SelectNoTool();
    const QString path = questions_.SaveFile(MapSaveFilter, QString(), QStringLiteral(".vtm"));
    if (path.isEmpty()) return false;
    if (!writeMap(path)) return false;
    document_->Undo->Clear();
    showModified();
    return true;
}

void TForm1::New1Click() {
    SelectNoTool();
    // Comes before anything is cleared, so cancelling leaves the map, its name and its history
    // untouched.
    if (!SaveCheck()) return;
    document_->Map->Clear();
    // The records describe changes to the map just cleared and cannot be applied to an empty one.
    document_->Undo->Clear();
    CurrentFile.clear();
    SetTitle();
    Draw();
}

void TForm1::Load1Click() {
    SelectNoTool();
    if (!SaveCheck()) return;
    const QString path = questions_.OpenFile(MapOpenFilter, CurrentFile, QString());
    if (path.isEmpty()) return;
    openMap(path);
}

void TForm1::OpenRecent(const QString& path) {
    SelectNoTool();
    // Tested before SaveCheck, so the user is not asked to save for the sake of a file that cannot
    // be opened. The dead entry leaves the menu at once.
    if (!QFileInfo(path).isFile()) {
        recent_->Remove(path);
        rebuildRecentMenu();
        ShowStatus(QFileInfo(path).fileName() +
                   QStringLiteral(" is no longer there: removed from Recent Maps"));
        return;
    }
    if (!SaveCheck()) return;
    openMap(path);
}

// Replaces the document with the given file. The caller has to have run SaveCheck, because the old
// map is cleared before the new one is read and a failed read does not bring it back. A name
// ending in "bmp", in any letter case, is imported as a picture; any other is read as a map.
void TForm1::openMap(const QString& path) {
    const QString name = QFileInfo(path).fileName();
    LogLines.clear();
    document_->Undo->Clear();
    document_->Map->Clear();
    QString error;
    if (QFileInfo(path).suffix().toLower() != QStringLiteral("bmp")) {
        QDir::setCurrent(programFolder_);
        if (document_->Map->LoadFromFile(path, &error)) {
            CurrentFile = path;
            ShowStatus(QStringLiteral("Loaded ") + name + QStringLiteral(": ") + MapSummary(*document_->Map));
            rememberMap(path);
            showWholeMap();
        } else {
            // The empty map a failed read leaves is untitled, so Save asks for a name instead of
            // writing it over the file that did not read.
            CurrentFile.clear();
            questions_.Message(WithReason(QStringLiteral("Error loading ") + path, error));
            ShowStatus(WithReason(QStringLiteral("Could not load ") + name, error));
        }
    } else {
        QString value = QStringLiteral("8");
        questions_.Input(QStringLiteral("Bitmap pixel scale:"), QStringLiteral("Scale"), value);
        // Text that is not a number falls back to 8. The same scale is used across and down.
        const float scale = float(ParseNumber(value).value_or(8));
        QDir::setCurrent(programFolder_);
        if (document_->Map->LoadFromBitmap(path, 0xFF00FF, scale, scale, &error)) {
            ShowStatus(QStringLiteral("Imported ") + name + QStringLiteral(": ") +
                       MapSummary(*document_->Map));
            showWholeMap();
        } else {
            questions_.Message(WithReason(QStringLiteral("Error loading ") + path, error));
            ShowStatus(WithReason(QStringLiteral("Could not import ") + name, error));
        }
        // The imported platforms are a new map: Save asks for its name rather than writing it
        // over the map that was open before.
        CurrentFile.clear();
    }
    // Success and failure both end here. The history is emptied once more, so that loading leaves
    // no step to undo, and the items are matched to the loaded sprites before the map is drawn.
    SetTitle();
    document_->Undo->Clear();
    document_->Map->Describe(LogLines);
    document_->Sprites->MatchMapItems(*document_->Map);
    SyncLog();
    Draw();
}

void TForm1::Save1Click() {
    // An untitled map has no file to write to, so the name is asked for. With a name the file is
    // overwritten without a question.
    if (CurrentFile.isEmpty()) {
        SaveAs1Click();
        return;
    }
    SelectNoTool();
    saveMapTo(CurrentFile);
}

void TForm1::SaveAs1Click() {
    SelectNoTool();
    const QString path = questions_.SaveFile(MapSaveFilter, CurrentFile, QStringLiteral(".vtm"));
    if (path.isEmpty()) return;
    // An existing file needs a clear Yes; any other answer ends the command with nothing written.
    if (QFileInfo::exists(path) &&
        questions_.Ask(QStringLiteral("Are you sure you want to replace this file?"), path, false) !=
            TModalQuestions::TAnswer::Yes)
        return;
    // A file that was never written does not become the document's name.
    if (!saveMapTo(path)) return;
    CurrentFile = path;
    SetTitle();
}

// Saves a changed map and starts the selected program; an unchanged map is not written again. It
// returns true once the program has been started, and SavetestandExit1Click relies on that before
// it closes the window.
bool TForm1::Test() {
    if (!programSelected()) {
        questions_.Message(QStringLiteral("No Program Data Loaded"));
        return false;
    }
    if (document_->Undo->Modified) {
        const QString path = questions_.SaveFile(MapSaveFilter, QString(), QStringLiteral(".vtm"));
        if (path.isEmpty()) return false;
        if (QFileInfo::exists(path) &&
            questions_.Ask(QStringLiteral("Are you sure you want to replace this file?"), path, false) !=
                TModalQuestions::TAnswer::Yes)
            return false;
        if (!writeMap(path)) return false;
        questions_.Beep();
        CurrentFile = path;
        SetTitle();
    }
    SelectNoTool();
    document_->Undo->Clear();
    showModified();
    const QString program = settings_->Programs[settings_->SelectedProgram];
    QString error;
    // The program starts with its own folder as the working folder, so files it opens by relative
    // names are found there.
    if (!questions_.StartProgram(program, QFileInfo(program).absolutePath(), &error)) {
        questions_.Message(WithReason(QStringLiteral("Failure to start") + program, error));
        return false;
    }
    return true;
}

void TForm1::SavetestandExit1Click() {
    if (!Test()) return;
    // Set before close() so that closeEvent asks nothing; Test has just dealt with unsaved
    // changes. If the program did not start, this line is not reached and the window stays open.
    exit_ = true;
    close();
}

void TForm1::Exit1Click() {
    close();
}

// ---- Map commands ----

void TForm1::Name1Click() {
    TVTMap& m = *document_->Map;
    // The record has to be made while the map still has its old name. It is pushed only if the
    // name really changes, so a cancelled or unchanged entry adds no undo step.
    const TUndo record = TUndo::NameChanged(m, m.Name);
    QString name = m.Name;
    questions_.Input(QStringLiteral("Map Name"), QStringLiteral("Name :"), name);
    if (name == m.Name) return;
    m.Name = name;
    document_->Undo->Push(record);
    Draw();
}

// A cancelled prompt changes nothing (the old box answered its default, a no-op that still
// marked the map as changed).
void TForm1::translate(bool horizontal) {
    QString value = QStringLiteral("0");
    if (!questions_.Input(QStringLiteral("Translate factor"),
                          horizontal ? QStringLiteral("Translate Map Horizontally")
                                     : QStringLiteral("Translate Map Vertically"),
                          value))
        return;
    const auto t = ParseNumber(value);
    if (!t) {
        questions_.Message(QStringLiteral("Invalid Value"));
        return;
    }
    // An offset float32 cannot hold would move every record to infinity with nothing to undo.
    const float tx = horizontal ? float(*t) : 0, ty = horizontal ? 0 : float(*t);
    // Built from the map before it is moved. For a horizontal 50 the pair is (50, 0), so the other
    // axis stays put. Pushable has to be asked before Transform, while refusing still costs
    // nothing.
    const TUndo record = TUndo::MapTranslated(*document_->Map, tx, ty);
    if (!record.Pushable()) {
        questions_.Message(QStringLiteral("Invalid Value"));
        return;
    }
    // The tool is dropped before the coordinates change under it.
    SelectNoTool();
    document_->Map->Transform(1, 1, tx, ty);
    document_->Undo->Push(record);
    Draw();
}

void TForm1::scale(bool horizontal) {
    QString value = QStringLiteral("1");
    if (!questions_.Input(
            QStringLiteral("Scale factor"),
            horizontal ? QStringLiteral("Scale Map Horizontally") : QStringLiteral("Scale Map Vertically"),
            value))
        return;
    const auto f = ParseNumber(value);
    if (!f) {
        questions_.Message(QStringLiteral("Invalid Value"));
        return;
    }
    // A warning, not a refusal: 0.01 brings up the message and the map is then scaled all the
    // same. The size is judged without its sign, so -2 passes like 2.
    if (std::abs(*f) < 0.05 || std::abs(*f) > 10000)
        questions_.Message(QStringLiteral("Absolute Value <0.05 or >10000"));
    // A factor that is 0 as a float32, or whose inverse is, would flatten the map or throw it to
    // infinity with no record to undo it: it is refused before anything changes.
    const float fx = horizontal ? float(*f) : 1, fy = horizontal ? 1 : float(*f);
    const TUndo record = TUndo::MapScaled(*document_->Map, fx, fy);
    if (!record.Pushable()) {
        questions_.Message(QStringLiteral("Invalid Value"));
        return;
    }
    SelectNoTool();
    // The axis not chosen has factor 1 and both offsets are 0, so scaling is about the origin of
    // the map's coordinates, not about the middle of the map or of the view.
    document_->Map->Transform(fx, fy, 0, 0);
    document_->Undo->Push(record);
    Draw();
}

// Gives all items of one name the name, sprite and type of a weapon. It makes no undo record,
// which is why SaveWarning offers to save a copy first.
void TForm1::mitReplaceWeaponClick() {
    SelectNoTool();
    if (!SaveWarning()) return;
    TVTMap& m = *document_->Map;
    QStringList names, weapons;
    for (const RItem& item : m.Items)
        if (!names.contains(item.Name)) names << item.Name;
    for (const RWeapon& w : document_->Sprites->Weapons) weapons << w.Name;
    int from = -1, to = -1;
    if (questions_.ReplaceWeapon(names, weapons, from, to)) {
        if (from >= 0 && from < names.size() && to >= 0 && to < weapons.size()) {
            const RWeapon& weapon = document_->Sprites->Weapons[size_t(to)];
            const QString old = names[from];
            for (RItem& item : m.Items) {
                if (item.Name != old) continue;
                // Name, sprite and type go together; with one of them left behind the item would
                // be listed as one thing and drawn or stored as another.
                item.Name = weapon.Name;
                item.SpriteIndex = weapon.SpriteIndex;
                item.Type = quint32(weapon.ItemType);
            }
        }
        // Older records belong to the items as they were before the replacement, so the history is
        // dropped. Modified is set after that, so the change still counts as unsaved.
        document_->Undo->Clear();
        document_->Undo->Modified = true;
    }
    Draw();
}

namespace {

QString changes(size_t n) {
    return n == 1 ? QStringLiteral("1 change") : QStringLiteral("%1 changes").arg(n);
}

// "Undone: 2 changes left to undo, 1 to redo".
QString historyStatus(const char* done, const TMapUndo& undo) {
    return QLatin1String(done) + QStringLiteral(": ") + changes(undo.UndoList.size()) +
           QStringLiteral(" left to undo, %1 to redo").arg(undo.RedoList.size());
}

}  // namespace

// Closes the tool while the map changes, so that it opens again on the restored state, and clears
// hover_, whose indices may now name other objects. Redo1Click works the same way with the other
// list.
void TForm1::Undo1Click() {
    if (tool_) tool_->Deactivate();
    hover_ = THoverIndices();
    TMapUndo& undo = *document_->Undo;
    // Read before the step, because undoing the last change empties the list and the status would
    // then claim there was nothing to undo.
    const bool any = !undo.UndoList.empty();
    undo.Undo();
    if (tool_) tool_->Activate(*document_);
    ShowStatus(any ? historyStatus("Undone", undo) : QStringLiteral("Nothing to undo"));
    Draw();
}

void TForm1::Redo1Click() {
    if (tool_) tool_->Deactivate();
    hover_ = THoverIndices();
    TMapUndo& undo = *document_->Undo;
    const bool any = !undo.RedoList.empty();
    undo.Redo();
    if (tool_) tool_->Activate(*document_);
    ShowStatus(any ? historyStatus("Redone", undo) : QStringLiteral("Nothing to redo"));
    Draw();
}

void TForm1::UndoMax1Click() {
    QString value = QString::number(document_->Undo->UndoMax);
    if (!questions_.Input(QStringLiteral("Undo Max"), QStringLiteral("Maximum number of undos/redos"), value))
        return;
    // Text that is not an integer sets the limit to 50. A cancelled box has already returned and
    // keeps the old limit.
    document_->Undo->UndoMax = ParseInteger(value).value_or(50);
}

void TForm1::Documentation1Click() {
    const QString path = folders_.DocFile;
    // The answer may come once the window is gone.
    questions_.OpenDocument(path, [window = QPointer<TForm1>(this), path] {
        // The QPointer turns null when the window is destroyed, so a late answer does nothing
        // instead of calling a dead object.
        if (window) window->showGuide(path);
    });
}

void TForm1::showGuide(const QString& path) {
    if (!QFileInfo(path).isFile()) {
        ShowStatus(QStringLiteral("The guide is missing: ") + QDir::toNativeSeparators(path));
        return;
    }
    // The guide window is made at the first need and used again after that. As a child of this
    // window it is deleted with it.
    if (!guide_) guide_ = new TGuideWindow(this);
    guide_->Show(path);
    ShowStatus(QStringLiteral("No browser opened the guide; it is shown in a window of its own"));
}

void TForm1::About1Click() {
    questions_.Message(Version + QStringLiteral("\rThe map editor of Vantors II, rebuilt for this platform."),
                       QStringLiteral("About"));
}

// ---- Status bar, recent maps, the wheel ----

void TForm1::ShowStatus(const QString& text) {
    // One line: the reasons of failures come on a line of their own in message boxes.
    statusMessage_->setText(QString(text).replace(QLatin1Char('\r'), QStringLiteral(": ")));
}

QString TForm1::StatusMessage() const {
    return statusMessage_->text();
}
QString TForm1::StatusPosition() const {
    return statusPosition_->text();
}
QString TForm1::StatusTool() const {
    return statusTool_->text();
}
QString TForm1::StatusZoom() const {
    return statusZoom_->text();
}

QString TForm1::RecentMapsPath() const {
    // The list of recent maps lies in the same folder as the settings file. The constructor relies
    // on this path before any settings have been loaded.
    return QFileInfo(DataFilePath()).absolutePath() + QStringLiteral("/VTMapEditor.ini");
}

void TForm1::rememberMap(const QString& path) {
    // Updates the list and then the menu, so a map just loaded or saved can be chosen there at
    // once.
    recent_->Add(path);
    rebuildRecentMenu();
}

void TForm1::rebuildRecentMenu() {
    // Takes each action out of actions_ by its pointer before clear() deletes it; otherwise the
    // table would keep a dangling pointer under a path such as "File/Recent Maps/3" whenever the
    // list gets shorter.
    for (QAction* a : recentMenu_->actions()) actions_.remove(actions_.key(a));
    recentMenu_->clear();
    const QStringList& files = recent_->Files();
    for (int i = 0; i < files.size(); ++i) {
        const QString path = files[i];
        // The number from 1 upwards carries the mnemonic mark, so the first file reads "&1 " and
        // can be picked with that digit. Marks in the path are doubled, or they would be taken for
        // mnemonics too.
        QAction* a = recentMenu_->addAction(
            QStringLiteral("&%1 ").arg(i + 1) +
            QDir::toNativeSeparators(path).replace(QLatin1Char('&'), QStringLiteral("&&")));
        connect(a, &QAction::triggered, this, [this, path] { OpenRecent(path); });
        actions_.insert(QStringLiteral("File/Recent Maps/%1").arg(i + 1), a);
    }
    recentMenu_->menuAction()->setEnabled(!files.isEmpty());
}

void TForm1::showWholeMap() {
    TGrid& grid = *document_->Grid;
    // Renewed first, since the view may have been resized since the grid last saw it. The caller
    // has to draw afterwards.
    grid.ClipRect = QRectF(0, 0, view_->Bitmap.width(), view_->Bitmap.height());
    const TVTMap& m = *document_->Map;
    grid.ShowBounds(m.Left, m.Top, m.Right, m.Bottom);
}

// Writes the keys of the user's table behind the menu captions and decides whether Ctrl+S may
// save. It has to run after the table was loaded or edited.
void TForm1::refreshShortcutKeys() {
    const auto& defaults = ShortcutDefaults();
    const std::vector<TShortCut>& table = settings_->Shortcuts;
    for (const TKeyedItem& item : keyedItems_) {
        quint16 key = 0;
        // The table's entries do not name their command, so the default at the same position tells
        // which one it is. Stopping at the shorter list keeps both indices valid.
        for (size_t i = 0; i < defaults.size() && i < table.size(); ++i)
            if (defaults[i].Command == item.Command) {
                key = table[i].Key;
                break;
            }
        item.Action->setText(key != 0 ? item.Caption + QLatin1Char('\t') + KeyName(key) : item.Caption);
    }
    constexpr quint16 KeyS = 83;
    // KeyDown ignores Ctrl when it looks up a key, so Ctrl+S also means choosing the tool on S
    // with an automatic click. Qt would match a menu shortcut first and the tool would never get
    // the key, so both save shortcuts are taken off while a tool uses S.
    const bool toolOnS = std::any_of(table.begin(), table.end(), [](const TShortCut& s) {
        return s.Key == KeyS && s.Label.startsWith(QStringLiteral("Tool: "));
    });
    // The result of the lookup is used without a test, so buildMainMenu has to have entered
    // "File/Save" and "File/Save As" under exactly these paths.
    actions_.value(QStringLiteral("File/Save"))
        ->setShortcut(toolOnS ? QKeySequence() : QKeySequence(Qt::CTRL | Qt::Key_S));
    actions_.value(QStringLiteral("File/Save As"))
        ->setShortcut(toolOnS ? QKeySequence() : QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
}

// The vertical wheel zooms about the pointer; a horizontal wheel, or Shift with the wheel,
// scrolls sideways.
void TForm1::viewWheel(QWheelEvent* event) {
    const QPoint delta = event->angleDelta();
    int zoomDelta = delta.y(), scrollDelta = delta.x();
    if (event->modifiers() & Qt::ShiftModifier) {
        // Some systems turn Shift with the wheel into a horizontal wheel themselves.
        scrollDelta = delta.x() != 0 ? delta.x() : delta.y();
        zoomDelta = 0;
    }
    TGrid& grid = *document_->Grid;
    grid.ClipRect = QRectF(0, 0, view_->Bitmap.width(), view_->Bitmap.height());
    bool moved = false;
    // Each direction has its own counter, so sideways movement does not add to the zoom. A result
    // of 0 leaves the view alone, and the sign gives the direction.
    if (const int notches = zoomWheel_.Add(zoomDelta)) {
        // ldexp(1.0, n) is 2 to the power n: two notches multiply the zoom by 4, and one notch
        // back halves it. The clamp keeps the factor finite and above zero for an absurdly large
        // count.
        grid.ZoomAt(event->position(), grid.Zoom * std::ldexp(1.0, std::clamp(notches, -64, 64)));
        moved = true;
    }
    if (const int notches = scrollWheel_.Add(scrollDelta)) {
        // A tenth of the view per notch, in whole grid steps so the snapping grid stays put;
        // turned away from the user (or to the left) the view moves left.
        double step = grid.Span() / 10;
        // With a span of 1000 and a step of 32, a tenth is 100, which is 3.125 steps; rounded to 3
        // that moves the view by 96. With a span of 100 the rounding gives 0, and max raises it to
        // one step of 32. A step of 0 keeps the plain tenth and avoids a division by zero.
        if (grid.StepX > 0) step = grid.StepX * std::max(1.0, std::round(step / grid.StepX));
        grid.CentreX -= notches * step;
        moved = true;
    }
    if (!moved) return;
    // The pointer rests on the same pixel but over another place of the map, so pointer_ and
    // hover_ have to be worked out again. Draw follows because that call may have refreshed only
    // the text.
    ViewMouseMove(event->position());
    Draw();
}
