/*
 * Holds stateless conversions between the editor's values and the text or numbers its dialogs and
 * commands use. A bounce is made by CustomBounce or BounceOfQuickValue, turned back into a small
 * integer by QuickValue, and judged as two floats by BounceInGameRange. The parsers answer bad
 * text with an empty optional, so a typed 0 stays distinct from an error.
 */
#include "editor/core/EditorRules.h"

#include <bit>
#include <cmath>
#include <cstdint>

namespace EditorRules {

QString WindowTitle(const QString& fileName) {
    return Version + QStringLiteral(" - ") + (fileName.isEmpty() ? QStringLiteral("untitled.vtm") : fileName);
}

double CustomBounce(qint32 n) {
    if (n == 0) return 0;
    // Unsigned arithmetic wraps by definition where signed overflow would be undefined. An n of 1
    // gives -1073217536, 2048 gives 0, and 6144 wraps to -2147483648.
    const std::uint32_t wrapped = std::uint32_t(n) * 524288u - 1073741824u;
    return double(std::int32_t(wrapped));
}

bool BounceInGameRange(double bounce) {
    const auto bits = std::bit_cast<std::uint64_t>(bounce);
    // The bits are reinterpreted, not converted: a bounce of -512 has a low half of 0 and a high
    // half that reads as -4.0f, so it passes.
    for (const std::uint32_t half : {std::uint32_t(bits), std::uint32_t(bits >> 32)}) {
        const float v = std::bit_cast<float>(half);
        if (!(std::abs(v) <= MaxBounceVector)) return false;  // NaN fails too
    }
    return true;
}

std::optional<int> QuickValue(double bounce) {
    if (bounce == 0) return 0;
    if (bounce > 0) return std::nullopt;
    // Rounds to the nearest power of two: -512 gives 9 - 8 = 1, and so does -600, which
    // BounceOfQuickValue then turns into -512.
    return int(std::lround(std::log2(-bounce))) - 8;
}

double BounceOfQuickValue(int quick) {
    return quick == 0 ? 0 : -std::ldexp(1.0, quick + 8);
}

QString FlipStatus(const RPlatform& p) {
    // Equal edges do not count as flipped.
    const bool h = p.X > p.X2, v = p.Y > p.Y2;
    if (h && v)
        return QStringLiteral(
            "The Platform is flipped horizontally and vertically so will not stop soldiers or projectiles.");
    if (h)
        return QStringLiteral(
            "The Platform is flipped horizontally so will not stop soldiers but will stop projectiles moving "
            "vertically if it is thin enough.");
    if (v)
        return QStringLiteral(
            "The Platform is flipped vertically so will not stop soldiers but will stop projectiles moving "
            "vertically if it is thin enough.");
    return QStringLiteral("The Platform is not flipped.");
}

std::optional<double> ParseNumber(const QString& text) {
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(v)) return std::nullopt;
    return v;
}

std::optional<qint32> ParseInteger(const QString& text) {
    bool ok = false;
    const qint32 v = text.trimmed().toInt(&ok);
    if (!ok) return std::nullopt;
    return v;
}

QString FormatNumber(double value) {
    // Fifteen significant digits hide binary rounding noise: 0.1 + 0.2 is shown as 0.3.
    return QString::number(value, 'g', 15);
}

QString WithReason(const QString& message, const QString& reason) {
    return reason.isEmpty() ? message : message + QLatin1Char('\r') + reason;
}

QString MapSummary(const TVTMap& map) {
    const auto count = [](size_t n, const char* one, const char* many) {
        return QString::number(n) + QLatin1Char(' ') + QLatin1String(n == 1 ? one : many);
    };
    return count(map.Platforms.size(), "platform", "platforms") + QStringLiteral(", ") +
           count(map.Items.size(), "item", "items") + QStringLiteral(", ") +
           count(map.Spawnpoints.size(), "spawn point", "spawn points");
}

}  // namespace EditorRules
