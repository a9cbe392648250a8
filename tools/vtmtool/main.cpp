/*
 * Turns argv into Qt strings and exits with runMapTool's status.
 */
#include <cstdio>

#include "tools/vtmtool/MapTool.h"

int main(int argc, char** argv) {
    QStringList args;
    // argv bytes come in the locale's encoding.
    for (int i = 1; i < argc; ++i) args << QString::fromLocal8Bit(argv[i]);
    QTextStream out(stdout);
    QTextStream err(stderr);
    return runMapTool(args, out, err);
}
