#pragma once

#include <QString>
#include <QStringList>

namespace arvelo::app::batch {

// The usage lines that start "arvelo --help" and follow a wrong option.
QString Pouziti();

// True when an argument is an option this program does not know: it starts with "-" and is not
// a piece of a host parameter still open in the arguments before it.
bool JeNeznamaVolba(const QString& argument, const QStringList& predchozi);

// The first unknown option among the arguments of the wizard (empty when none).
QString NeznamaVolbaProgramu(const QStringList& argumenty);

} // namespace arvelo::app::batch
