// The print path of the income statement: a demo agenda of N journal lines (default
// 1 000 000) grouped by orders, run through the shipped template "_VYSLED" and written to PDF.
// Prints the pages, the run and the writing per second, and the memory: the process's heap
// before the print, after the run (the output pages held) and its peak.
//
//   bench_print [DIR] [--lines N]
//
// DIR keeps the demo data root between runs; without it one is made in a temporary folder.

#include "app/agenda.h"
#include "app/main_data.h"
#include "app/qt_prompts.h"
#include "arvelo-host/demo_agenda.h"
#include "compute/computation.h"
#include "compute/grouping.h"
#include "compute/progress.h"
#include "output/tiskova_uloha.h"
#include "report/preview/operace.h"
#include "report/preview/tiskarny.h"
#include "report/writers/nastaveni_exportu.h"
#include "report/writers/pdf_svg.h"
#include "views/report_lines.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPrinter>
#include <QTemporaryDir>
#include <cstdio>
#include <sys/resource.h>

using namespace arvelo;

namespace {

// On Linux ru_maxrss is in KiB and covers the whole process since start, including the demo
// generation when it ran here.
long PeakKiB() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

// Anonymous resident memory stands in for the heap: "RssAnon:   12345 kB" loses its 8-character
// tag, is trimmed to "12345 kB", and its first word gives 12345. It returns 0 if the file cannot
// be opened or has no such line.
long AnonKiB() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("RssAnon:"))
            return line.mid(8).trimmed().split(' ').value(0).toLong();
    return 0;
}

double Sekundy(const QElapsedTimer& t) {
    return double(t.nsecsElapsed()) / 1e9;
}

// No printer is needed: the statement is written to a file.
class TBezTiskaren final : public report::TTiskarny {
public:
    // An empty list, no default (-1) and no printer object, since only the PDF file is written.
    QList<report::TInfoTiskarny> Seznam() const override { return {}; }
    int Vychozi() const override { return -1; }
    std::unique_ptr<QPrinter> Tiskarna(int) const override { return nullptr; }
};

} // namespace

int main(int argc, char** argv) {
    // Set unconditionally, and before the application object reads it, so no display is needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Czech, QLocale::CzechRepublic));
    QString dir;
    long long lines = 1000000;
    // An argument other than "--lines" followed by a value becomes DIR, the last one winning; a
    // value toLongLong cannot parse gives 0 lines.
    for (int i = 1; i < argc; ++i) {
        const QString a = QString::fromLocal8Bit(argv[i]);
        if (a == u"--lines" && i + 1 < argc)
            lines = QString::fromLocal8Bit(argv[++i]).toLongLong();
        else
            dir = a;
    }
    QTemporaryDir temp;
    // The data lives in DIR/tisk-N/; without DIR it is inside the temporary folder and is
    // generated afresh on every run.
    const QString root =
        (dir.isEmpty() ? temp.path() : dir) + QStringLiteral("/tisk-%1/").arg(lines);
    // Only the second year's folder is checked before regenerating.
    if (!QFileInfo::exists(root + QStringLiteral("AGENDA.001/ROK.002"))) {
        std::printf("generating a demo agenda of %lld lines in %s ...\n", lines, qPrintable(root));
        demo::DemoOptions options;
        options.lines = lines;
        options.years = 2;
        QString error;
        if (!demo::createDemoDataRoot(root, options, &error)) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            return 1;
        }
    }

    app::ConsolePrompts prompts;
    app::THlavniData data(prompts);
    const QString agenda = root + QStringLiteral("AGENDA.001/");
    data.Kontext.AdresarAgendy = agenda;
    data.Kontext.AdresarRoku = agenda + QStringLiteral("ROK.002/");
    data.Kontext.AdresarFormularu = QStringLiteral(ARVELO_SOURCE_DIR "/setup/SetupDat/PrintFrm/");
    // The options file sits in the temporary folder, which is removed when temp is destroyed.
    data.Kontext.SouborVoleb = temp.filePath(QStringLiteral("volby.ini"));
    data.NazevAgendy = QStringLiteral("Demo");
    compute::TNastaveniBehu settings;
    settings.DleDatumu = true;
    settings.DatumOd = app::RozsahRoku(agenda + QStringLiteral("ROK.001/"), data.Formaty()).od;
    settings.DatumDo = app::RozsahRoku(data.Kontext.AdresarRoku, data.Formaty()).do_;
    settings.Seskupit = true;
    settings.SeskupitDle = 0; // orders
    compute::TPrubehVyzvy progress(prompts);
    compute::TVypocet run(data, settings, progress);
    run.setDotazNaChyby(false);
    QElapsedTimer t;
    t.start();
    if (!run.Spustit()) {
        std::fprintf(stderr, "the computation failed\n");
        return 1;
    }
    compute::PripravitVysledky(data, settings);
    data.Volby.TypZobrazeni = 0;
    data.Volby.TisknoutVse = true;
    // Every question asked through the callback is answered yes, so preparation never waits for
    // input.
    views::PripravitTiskExport(data, true,
                               [](const QString&, bool) { return std::optional<bool>(true); });
    // The computation figure covers the run, PripravitVysledky and the print preparation.
    const double vypocet = Sekundy(t);
    // Taken after all data is built, so later differences are the print's own.
    const long heapPred = AnonKiB();

    output::TKomponentyTisku k(data, 1, output::DataUlohy(data, 1));
    k.Sestava.SetReportName(output::VychoziPredloha(1));
    TBezTiskaren tiskarny;
    report::TOperaceSestavy op(k.Sestava, tiskarny);
    t.restart();
    report::TTiskSestavy beh(k.Sestava);
    // Priprav keeps the output pages in beh.Vystup(); any result other than seOK ends with exit
    // code 1.
    if (beh.Priprav(nullptr, false) != report::TSestError::seOK) {
        std::fprintf(stderr, "the report run failed\n");
        return 1;
    }
    const double behS = Sekundy(t);
    const long heapPoBehu = AnonKiB();
    const int strany = beh.Vystup().PocetStran();
    const QString pdf = temp.filePath(QStringLiteral("vysledovka.pdf"));
    t.restart();
    // The PDF is written from the pages already held, with export settings taken from the report.
    const report::TSestError zapis =
        report::writers::ExportPdf(beh.Vystup(), report::writers::NastaveniExportu(k.Sestava), pdf);
    const double pdfS = Sekundy(t);
    if (zapis != report::TSestError::seOK) {
        std::fprintf(stderr, "writing the PDF failed\n");
        return 1;
    }
    std::printf("journal lines            %lld\n", lines);
    std::printf("groups (orders)          %lld\n", (long long)data.mtSkupiny.totalCount());
    std::printf("report lines             %lld\n", (long long)data.mtSestava.totalCount());
    std::printf("computation              %.2f s\n", vypocet);
    std::printf("pages                    %d\n", strany);
    std::printf("report run               %.2f s  (%.0f pages/s)\n", behS, strany / behS);
    std::printf("PDF writing              %.2f s  (%.0f pages/s, %lld KiB)\n", pdfS, strany / pdfS,
                (long long)QFileInfo(pdf).size() / 1024);
    // Combined rate, e.g. 500 pages in a 2 s run and 0.5 s of writing give 200 pages/s.
    std::printf("whole print path         %.0f pages/s\n", strany / (behS + pdfS));
    std::printf("heap before the print    %ld KiB\n", heapPred);
    // The per-page growth divides by at least 1, so zero pages cannot divide by zero; 200000 KiB
    // before and 250000 after over 100 pages gives 500.0.
    std::printf("heap with the pages      %ld KiB  (%.1f KiB per page)\n", heapPoBehu,
                double(heapPoBehu - heapPred) / std::max(1, strany));
    std::printf("heap after the PDF       %ld KiB\n", AnonKiB());
    std::printf("peak RSS                 %ld KiB\n", PeakKiB());
    return 0;
}
