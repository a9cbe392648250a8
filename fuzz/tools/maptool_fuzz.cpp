// Runs the map tool's commands that read a map over arbitrary bytes as the map file: describe,
// check, a transform with extreme factors and a merge of the file with itself. Files live in a
// folder of this process, in memory where the machine has one.

#include <QFile>
#include <QString>
#include <QTextStream>
#include <cstddef>
#include <cstdint>

#include "fuzz/platform_io/FuzzInputFile.h"
#include "tools/vtmtool/MapTool.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const FuzzScratchDir scratch("vt-fuzz-maptool");
    static const QString dir = QString::fromStdString(scratch.path());
    const QString in = dir + QStringLiteral("/in.vtm"), out = dir + QStringLiteral("/out.vtm");
    {
        QFile file(in);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return 0;
        file.write(reinterpret_cast<const char*>(data), qint64(size));
    }
    QString text, errors;
    QTextStream outStream(&text), errStream(&errors);
    runMapTool({QStringLiteral("describe"), in}, outStream, errStream);
    runMapTool({QStringLiteral("check"), in}, outStream, errStream);
    runMapTool({QStringLiteral("transform"), in, out, QStringLiteral("-1e30"), QStringLiteral("0.5"),
                QStringLiteral("3e38"), QStringLiteral("-7")},
               outStream, errStream);
    runMapTool({QStringLiteral("merge"), in, in, out}, outStream, errStream);
    QFile::remove(out);
    return 0;
}
