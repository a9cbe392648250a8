/*
 * Supplies the default keys of the shortcuts and the text shown for a key. Both tables are built
 * on first use and held in function-local statics, so later calls share the same read-only data.
 * The two halves meet only in the key code: a Key from ShortcutDefaults handed to KeyName gives
 * its display text, and the 0 of a command without a key comes out as "Unknown".
 */
#include "editor/core/ShortcutTable.h"

#include <QHash>

using C = TShortcutCommand;

const std::array<TShortcutDefault, 43>& ShortcutDefaults() {
    // The size is fixed at 43: an extra row fails to compile, but a row too few leaves a last
    // entry with a null Label, key 0 and the enum's first command. Rows follow the order of
    // TShortcutCommand, and moving one changes which stored key it is matched with.
    static const std::array<TShortcutDefault, 43> table = {{
        {"Center View ", 83, C::CenterView},
        {"Zoom in ", 187, C::ZoomIn},
        {"Zoom out ", 189, C::ZoomOut},
        {"Move View Up ", 38, C::MoveViewUp},
        {"Move View Down ", 40, C::MoveViewDown},
        {"Move View Left ", 37, C::MoveViewLeft},
        {"Move View Right ", 39, C::MoveViewRight},
        {"Change Cursor ", 16, C::ChangeCursor},
        {"Show Soldier ", 32, C::ShowSoldier},
        {"Tool: Change Name ", 0, C::ChangeName},
        {"Tool: Map Boundary ", 0, C::MapBoundary},
        {"Tool: Add Platform ", 80, C::AddPlatform},
        {"Tool: Add Custom Platform ", 76, C::AddCustomPlatform},
        {"Tool: Add Bounce Platform ", 0, C::AddBouncePlatform},
        {"Tool: Clone Platform ", 67, C::ClonePlatform},
        {"Tool: Mirror Platform ", 77, C::MirrorPlatform},
        {"Tool: Edit Platform ", 69, C::EditPlatform},
        {"Tool: Move Platform TL ", 219, C::MovePlatformTL},
        {"Tool: Move Platform BR ", 221, C::MovePlatformBR},
        {"Tool: Move Platform ", 0, C::MovePlatform},
        {"Tool: Delete Platform ", 0, C::DeletePlatform},
        {"Tool: Add Ammo ", 79, C::AddAmmo},
        {"Tool: Add Health ", 72, C::AddHealth},
        {"Tool: Add Armour ", 65, C::AddArmour},
        {"Tool: Add Jetpack ", 74, C::AddJetpack},
        {"Tool: Add Weapon ", 191, C::AddWeapon},
        {"Tool: Add Next Weapon ", 190, C::AddNextWeapon},
        {"Tool: Add Previous Weapon ", 188, C::AddPreviousWeapon},
        {"Tool: Delete Item ", 0, C::DeleteItem},
        {"Tool: Add Neutral Spawnpoint ", 78, C::AddNeutralSpawnpoint},
        {"Tool: Add Red Spawnpoint ", 82, C::AddRedSpawnpoint},
        {"Tool: Add Blue Spawnpoint ", 66, C::AddBlueSpawnpoint},
        {"Tool: Delete Spawnpoint ", 0, C::DeleteSpawnpoint},
        {"Tool: Add Foreground ", 102, C::AddForeground},
        {"Tool: Add BackGround ", 103, C::AddBackground},
        {"Tool: Delete ForeGround ", 0, C::DeleteForeground},
        {"Tool: Delete Background ", 0, C::DeleteBackground},
        {"Tool: Delete Anything ", 68, C::DeleteAnything},
        {"Tool: None ", 27, C::ToolNone},
        {"Tool: Translate Map Horizontally ", 0, C::TranslateHorizontally},
        {"Tool: Translate Map Vertically ", 0, C::TranslateVertically},
        {"Tool: Scale Map Horizontally ", 0, C::ScaleHorizontally},
        {"Tool: Scale Map Vertically ", 0, C::ScaleVertically},
    }};
    return table;
}

namespace {

// Regular ranges come from loops and the rest from a list; their codes don't overlap, so no insert
// replaces an earlier name.
QHash<quint16, QString> buildKeyNames() {
    QHash<quint16, QString> names;
    // For letters and digits the key code equals the character's own code, so 65 gives "A".
    for (int c = 'A'; c <= 'Z'; ++c) names.insert(quint16(c), QString(QChar(c)));
    for (int c = '0'; c <= '9'; ++c) names.insert(quint16(c), QString(QChar(c)));
    // Codes 96 to 105; 102, for instance, becomes "Numpad 6".
    for (int i = 0; i <= 9; ++i) names.insert(quint16(96 + i), QStringLiteral("Numpad %1").arg(i));
    // Counting starts at 1 because 111 + 0 is the code of "Numpad /"; F1 is 112 and F12 is 123.
    for (int i = 1; i <= 12; ++i) names.insert(quint16(111 + i), QStringLiteral("F%1").arg(i));
    const std::pair<quint16, const char*> fixed[] = {
        {192, "~ or `"},   {189, "- or _"},   {187, "+ or ="},   {219, "[ or {"},   {221, "] or }"},
        {186, "; or :"},   {222, "' or \""},  {188, "< or ,"},   {190, "> or ."},   {191, "/ or ?"},
        {220, "\\ or |"},  {111, "Numpad /"}, {106, "Numpad *"}, {109, "Numpad -"}, {107, "Numpad +"},
        {110, "Numpad ."}, {45, "Insert"},    {46, "Delete"},    {36, "Home"},      {35, "End"},
        {33, "Page Up"},   {34, "Page Down"}, {38, "Up"},        {40, "Down"},      {37, "Left"},
        {39, "Right"},     {8, "Back Space"}, {19, "Pause"},     {20, "Caps Lock"}, {145, "Scroll Lock"},
        {144, "Num Lock"}, {17, "Crtl"},      {18, "Alt"},       {16, "Shift"},     {32, "Space"},
        {27, "Escape"},    {13, "Enter"},     {9, "Tab"},
    };
    for (const auto& [code, name] : fixed) names.insert(code, QString::fromLatin1(name));
    return names;
}

}  // namespace

QString KeyName(quint16 key) {
    static const QHash<quint16, QString> names = buildKeyNames();
    // The fallback is returned without being added to the table.
    return names.value(key, QStringLiteral("Unknown"));
}
