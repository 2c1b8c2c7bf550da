#pragma once

#include "report/model/sest_typy.h"

#include <QString>
#include <optional>

namespace arvelo::report {

// The existing file whose name matches the path's without regard to letter case (templates
// are host files: "_VYSLED.PTS" is the template "_VYSLED.pts"); the path itself when none does.
QString NajdiSouborPredlohy(const QString& path);
// Reads a template file (the name matched without regard to case): UTF-8 when the bytes are valid UTF-8, else Windows-1250; CR LF or LF
// line ends. Empty when the file does not exist or cannot be read.
std::optional<TPredloha> CtiSouborPredlohy(const QString& path);

// Writes the lines in Windows-1250 with CR LF through a temporary file renamed over the target.
bool ZapisSouborPredlohy(const QString& path, const TPredloha& lines);

// Saves with a backup: the old file becomes the ".BAK" of the same name (an older backup is
// deleted) and the lines are written in its place. The new text is written to a temporary file
// first, so a failed write leaves the old template where it was.
bool UlozSeZalohou(const QString& path, const TPredloha& lines);

// The backup name of a template: its extension replaced by ".BAK".
QString JmenoZalohy(const QString& path);

} // namespace arvelo::report
