// The program entry: the application, the locale's date format, the windows,
// then the start-up sequence; any start-up failure ends the process with a
// non-zero status and no window left.

#include "app/batch.h"
#include "app/command_line.h"
#include "app/locale_format.h"
#include "app/main_data.h"
#include "app/qt_prompts.h"
#include "app/qt_translations.h"
#include "app/startup.h"
#include "compute/main_form.h"
#include "output/export_sestavy.h"
#include "output/pohledy_tisku.h"
#include "report/preview/tiskarny.h"
#include "views/income_window.h"
#include "views/other_views.h"
#include "views/result_views.h"

#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QTimer>
#include <QTranslator>
#include <cstdio>
#include <memory>

int main(int argc, char* argv[]) {
    using namespace arvelo;

    // The help and the batch mode need no display.
    const QByteArray prvni = argc > 1 ? QByteArray(argv[1]) : QByteArray();
    if (prvni == "--help") {
        std::fputs(qUtf8Printable(app::batch::Napoveda()), stdout);
        return 0;
    }
    if (prvni == "--batch") {
        // Printed outputs measure and draw text: a GUI application, without a display.
        if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
            qputenv("QT_QPA_PLATFORM", "offscreen");
        }
        QGuiApplication core(argc, argv);
        QCoreApplication::setApplicationName(app::kNazevProgramu);
        QLocale::setDefault(app::programLocale());
        return app::batch::Spustit(QCoreApplication::arguments().mid(2),
                                   QCoreApplication::applicationDirPath());
    }

    QApplication application(argc, argv);
    // Qt has taken its own options (-platform ...); anything else starting with "-" is a typo
    // that would otherwise be ignored.
    if (const QString volba =
            app::batch::NeznamaVolbaProgramu(QCoreApplication::arguments().mid(1));
        !volba.isEmpty()) {
        std::fprintf(stderr, "%s\n%s%s\n",
                     qUtf8Printable(QStringLiteral("Neznámá volba: ") + volba),
                     qUtf8Printable(app::batch::Pouziti()),
                     qUtf8Printable(QStringLiteral("Nápovědu vypíše: arvelo --help")));
        return app::batch::kChybnaVolba;
    }
    QApplication::setApplicationName(app::kNazevProgramu);
    // No display name: Qt would add " — Arvelo" to every window caption.
    QTranslator prekladyQt;
    if (app::NacistCeskePrekladyQt(prekladyQt)) {
        QCoreApplication::installTranslator(&prekladyQt);
    }

    // The process locale (Czech when the environment names none), with the
    // date separator reduced to one character.
    QLocale::setDefault(app::programLocale());
    const app::SystemFormats formats{QLocale()};

    // Without a display nobody could answer a message box: messages go to the
    // error output instead.
    const QString platform = QGuiApplication::platformName();
    const bool headless = platform == u"offscreen" || platform == u"minimal";
    std::unique_ptr<app::QtPrompts> qtPrompts;
    std::unique_ptr<app::Prompts> consolePrompts;
    if (headless) {
        consolePrompts = std::make_unique<app::ConsolePrompts>();
    } else {
        qtPrompts = std::make_unique<app::QtPrompts>();
    }
    app::Prompts& prompts = qtPrompts ? static_cast<app::Prompts&>(*qtPrompts) : *consolePrompts;

    compute::TfrmMain wizard(prompts, formats);
    // The result window lives as long as the wizard; the views it opens come
    // with their own windows.
    views::TNedostupnePohledy nedostupne(prompts);
    output::TExportSestav export_(wizard.Data());
    output::TPohledySExportem pohledyExport(nedostupne, export_);
    report::TSystemoveTiskarny tiskarny;
    output::TTiskSestav tisk(wizard.Data(), tiskarny);
    output::TPohledySTiskem pohledyTisk(pohledyExport, tisk);
    views::TPohledyVysledovky pohledy(wizard.Data(), pohledyTisk);
    views::TfrmVysledovka vysledovka(wizard.Data(), pohledy, &wizard);
    wizard.NastavitZobrazeniVysledku([&vysledovka, &pohledy](const compute::TNastaveniBehu& n) {
        pohledy.NastavitBeh(n);
        vysledovka.Zobrazit(n);
    });
    prompts.showWorking(QStringLiteral("Spouštění zásuvného modulu\rčekejte prosím..."), {});

    if (!app::SpustitModul(wizard.Data(), QCoreApplication::arguments().mid(1),
                           QCoreApplication::applicationDirPath())) {
        return 1;
    }

    if (qtPrompts) {
        qtPrompts->setParentWindow(&wizard);
    }
    wizard.ZobrazitStranku(0);
    wizard.show();
    QTimer::singleShot(2000, &wizard, [&wizard] { wizard.PrenestDoPopredi(); });
    return QApplication::exec();
}
