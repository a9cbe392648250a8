#pragma once

#include <QString>
#include <array>

// The commands the editor's shortcuts run, in the table's order.
enum class TShortcutCommand {
    CenterView,
    ZoomIn,
    ZoomOut,
    MoveViewUp,
    MoveViewDown,
    MoveViewLeft,
    MoveViewRight,
    ChangeCursor,
    ShowSoldier,
    ChangeName,
    MapBoundary,
    AddPlatform,
    AddCustomPlatform,
    AddBouncePlatform,
    ClonePlatform,
    MirrorPlatform,
    EditPlatform,
    MovePlatformTL,
    MovePlatformBR,
    MovePlatform,
    DeletePlatform,
    AddAmmo,
    AddHealth,
    AddArmour,
    AddJetpack,
    AddWeapon,
    AddNextWeapon,
    AddPreviousWeapon,
    DeleteItem,
    AddNeutralSpawnpoint,
    AddRedSpawnpoint,
    AddBlueSpawnpoint,
    DeleteSpawnpoint,
    AddForeground,
    AddBackground,
    DeleteForeground,
    DeleteBackground,
    DeleteAnything,
    ToolNone,
    TranslateHorizontally,
    TranslateVertically,
    ScaleHorizontally,
    ScaleVertically,
};

// One registered shortcut: its label (ending with one space) and its default key code.
struct TShortcutDefault {
    const char* Label;
    quint16 Key;
    TShortcutCommand Command;
};

// The 43 shortcuts in registration order; the data file stores their keys in this order.
const std::array<TShortcutDefault, 43>& ShortcutDefaults();

// The name shown for a key code: "A", "Numpad 7", "Crtl", ... and "Unknown" for the rest.
QString KeyName(quint16 key);
