#pragma once

#include <QString>
#include <optional>

#include "editor/core/VTMapUnit.h"

// Small rules of the editor's commands and dialogs, kept apart from the widgets that use them.
namespace EditorRules {

inline const QString Version = QStringLiteral("VTMapEditor v1.3");

// "VTMapEditor v1.3 - " + the file name, or "untitled.vtm" when there is none.
QString WindowTitle(const QString& fileName);

// The bounce of the "Add Bounce" command for an entry n: 0 for 0, else n * 524288 - 2^30 in
// 32-bit two's-complement arithmetic.
double CustomBounce(qint32 n);

// The game reads the 8 bytes the editor holds as one double Bounce as two floats: bounceX (the
// low half) and bounceY (the high half). A soldier landing on the platform is thrown with
// bounceY, so each half must be finite and no larger than this for the game's physics to
// stay finite.
constexpr float MaxBounceVector = 1000;
// Whether both halves of a bounce are finite and within -MaxBounceVector..MaxBounceVector.
bool BounceInGameRange(double bounce);

// The edit dialog's quick value of a bounce: 0 for 0, else log2(-b) - 8. Empty for a positive
// bounce, which has no quick value.
std::optional<int> QuickValue(double bounce);
// The bounce of a quick value: 0 for 0, else -2^(q + 8).
double BounceOfQuickValue(int quick);

// The edit dialog's status text for a platform's flip state.
QString FlipStatus(const RPlatform& platform);

// A number typed by the user in the editor's prompts; empty when the text is no number.
std::optional<double> ParseNumber(const QString& text);
std::optional<qint32> ParseInteger(const QString& text);
// A number written back in general floating-point notation ("12", "0.5", "1e+20").
QString FormatNumber(double value);

// What a map holds, for the status bar: "9 platforms, 15 items, 7 spawn points" (every item
// counts, pictures included, as in the info panel).
QString MapSummary(const TVTMap& map);

// A failure message with the system's reason on a line of its own ("Error saving x.vtm", then
// "No space left on device"); the message alone when there is no reason.
QString WithReason(const QString& message, const QString& reason);

}  // namespace EditorRules
