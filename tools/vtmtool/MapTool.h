#pragma once

#include <QStringList>
#include <QTextStream>

// Exit statuses of vtmtool.
constexpr int ToolOk = 0;
constexpr int ToolFileError = 1;   // a file does not read or cannot be written
constexpr int ToolUsageError = 2;  // unknown command or bad arguments
constexpr int ToolRejected = 3;    // check: the map reads, but the game would refuse it

// Runs one vtmtool command (args without the program name); returns its exit status.
int runMapTool(const QStringList& args, QTextStream& out, QTextStream& err);
