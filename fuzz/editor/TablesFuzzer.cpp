#include <cstddef>
#include <cstdint>

#include <filesystem>

#include "editor/core/VTSpriteUnit.h"
#include "fuzz/platform_io/FuzzInputFile.h"

namespace {

// The graphics table's folder: its images folder holds one 16 x 8 picture, "pic.tga", so
// sections naming it load the picture and cut it to their regions; other names are looked up
// but never found.
const QString& graphicsPath() {
    static const FuzzScratchDir dir("vt-editor-tables-fuzz");
    static const QString path = [] {
        std::filesystem::create_directories(dir.path() + "/Images");
        TTga picture;
        picture.Colour = QImage(16, 8, QImage::Format_RGB32);
        picture.Colour.fill(qRgb(1, 2, 3));
        picture.Alpha = QImage(16, 8, QImage::Format_RGB32);
        picture.Alpha.fill(qRgb(255, 0, 0));
        picture.SaveTga(QString::fromStdString(dir.path() + "/Images/pic.tga"));
        return QString::fromStdString(dir.path() + "/VTgfx.gtb");
    }();
    return path;
}

}  // namespace

// The input holds the weapon table, a zero byte, then the graphics table. Each table is cut
// after 32 lines: every line costs a file look-up, and longer tables reach no more code. No
// sprite may come out larger than the picture it was cut from.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const qsizetype split = bytes.indexOf('\0');
    auto firstLines = [](QByteArray text) {
        qsizetype at = -1;
        for (int line = 0; line < 32; ++line)
            if ((at = text.indexOf('\n', at + 1)) < 0) return text;
        return text.left(at + 1);
    };
    const QByteArray weapons = firstLines(split < 0 ? bytes : bytes.left(split));
    const QByteArray graphics = firstLines(split < 0 ? QByteArray() : bytes.mid(split + 1));
    TSpriteList list;
    QStringList log;
    list.Log = &log;
    list.LoadTableData(weapons, QStringLiteral("VTwep.wtb"), graphics, graphicsPath());
    for (const TSprite& s : list.Sprites)
        if (s.Image.Display.width() > 16 || s.Image.Display.height() > 8) __builtin_trap();
    TVTMap map;
    for (const RWeapon& w : list.Weapons) map.Items.push_back({ItemWeapon, 0, 0, w.Name, -1});
    for (const TSprite& s : list.Sprites) map.Items.push_back({ItemBackground, 0, 0, s.Name.toUpper(), -1});
    list.MatchMapItems(map);
    return 0;
}
