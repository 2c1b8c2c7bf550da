// Writes the program's conversion templates into a folder:
//   xl-sablony setup/SetupDat/PrintFrm

#include "ui/workbook_writer.h"
#include "xl-sablony/sablony.h"

#include <QCoreApplication>
#include <QDir>
#include <cstdio>

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    // Exactly one argument, the target folder, is required; anything else prints the usage and
    // exits with 2.
    if (args.size() != 2) {
        std::fputs("Použití: xl-sablony SLOZKA\n", stderr);
        return 2;
    }
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(args[1])) {
        std::fprintf(stderr, "Složku %s nelze vytvořit.\n", qUtf8Printable(args[1]));
        return 1;
    }
    // A TChybaPrevodu is reported with its message and gives exit code 1; other exceptions are not
    // caught here.
    try {
        arvelo::nastroje::ZapsatSablonyProgramu(args[1]);
    } catch (const arvelo::ui::TChybaPrevodu& e) {
        std::fprintf(stderr, "%s\n", qUtf8Printable(e.zprava()));
        return 1;
    }
    return 0;
}
