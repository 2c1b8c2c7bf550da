#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace arvelo::hosttool {

// What the program will do with one host file of a data root.
struct FileVerdict {
    enum class Kind {
        Fine,      // read as it is
        Converted, // read, with the conversions listed
        Refused,   // the program stops with an error on it
        Missing,   // not there: what needs it will say so
    };
    QString file; // relative to the data root
    Kind kind = Kind::Fine;
    QStringList notes; // conversions, reasons, remarks, one line each
};

// Walks a data root the way the program will (the root, every AGENDA.nnn,
// every ROK.nnn in it) and reads every table the schema catalogue names at
// that level through the host table cursor: opens it, sets each of the
// catalogue's indexes and reads every catalogue field of every record. So the
// verdict is the program's own reading, only in advance. False with a message
// when the root cannot be walked at all.
bool checkDataRoot(const QString& root, std::vector<FileVerdict>* verdicts, QString* error);

// "v pořádku", "čte se s převodem", "odmítnuta", "chybí".
QString verdictText(FileVerdict::Kind kind);

} // namespace arvelo::hosttool
