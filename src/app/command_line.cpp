/*
 * Finds the command-line arguments this program does not know, and holds the usage text.
 * NeznamaVolbaProgramu tests each argument against all the arguments before it and returns the
 * first unknown one. JeNeznamaVolba joins those earlier arguments with blanks and walks the host's
 * ?NAME=...?NAME pairs. A piece starting with "-" counts as unknown only when every pair opened
 * before it is already closed.
 */
#include "app/command_line.h"

#include <QRegularExpression>

namespace arvelo::app::batch {

bool JeNeznamaVolba(const QString& argument, const QStringList& predchozi) {
    if (!argument.startsWith(u'-')) {
        return false;
    }
    // The host splits its parameter string at blanks, so a folder named "Money -kopie" arrives
    // as a piece starting with "-": inside an open "?NAME=...?NAME" it is a host argument.
    const QString spojeno = predchozi.join(u' ');
    // Example: earlier "?MAIN=C:\Money" and argument "-kopie". The opening ?MAIN= matches, but no
    // closing ?MAIN follows, so the function returns false.
    static const QRegularExpression otevreni(QStringLiteral("\\?([A-Za-z]+)="));
    qsizetype pos = 0;
    for (;;) {
        const QRegularExpressionMatch m = otevreni.match(spojeno, pos);
        if (!m.hasMatch()) {
            // No further opening is found, so every pair before the argument is closed and the
            // option is unknown.
            return true;
        }
        // The closing name is matched without regard to case and is searched for only after the
        // opening.
        const qsizetype konec =
            spojeno.indexOf(u'?' + m.captured(1), m.capturedEnd(), Qt::CaseInsensitive);
        if (konec < 0) {
            return false;
        }
        // The search resumes just past the closing "?NAME", so the next pair can be found.
        pos = konec + 1 + m.capturedLength(1);
    }
}

QString NeznamaVolbaProgramu(const QStringList& argumenty) {
    for (qsizetype i = 0; i < argumenty.size(); ++i) {
        if (JeNeznamaVolba(argumenty[i], argumenty.mid(0, i))) {
            return argumenty[i];
        }
    }
    return QString();
}

QString Pouziti() {
    return QStringLiteral(
        "Použití:\n"
        "  arvelo PARAMETRY-MONEY\n"
        "      spustí průvodce sestavy (parametry, jak je předává plocha Money:\n"
        "      ?MAIN=...?MAIN ?AKTROK=...?AKTROK ?MVERZE=...?MVERZE ?AKTDATUMM=...?AKTDATUMM\n"
        "      ?AKTHESLO=...?AKTHESLO ?AKTCFGNAME=...?AKTCFGNAME)\n"
        "  arvelo --batch PARAMETRY-MONEY [VOLBY]\n"
        "      spočítá výsledovku bez oken a vypíše ji\n"
        "  arvelo --help\n"
        "      vypíše tuto nápovědu\n");
}

} // namespace arvelo::app::batch
