// The income statement of a demo agenda split by orders, exported through the
// program's template "_VYSLED" as "Do Excelu" does: every group with its
// report lines.
//
//   bench_export [DIR] [--lines N] [--keep FILE]
//
// DIR keeps the demo data root (DIR/<N>/) between runs; without it it is made
// in a temporary folder. Default: 1 000 000 journal lines over two years. The
// run happens in a child process so that its peak memory is its own; the
// peak before the export (computation and report lines) is printed beside it,
// so the export's own share shows.

#include "app/agenda.h"
#include "app/main_data.h"
#include "app/qt_prompts.h"
#include "arvelo-host/demo_agenda.h"
#include "compute/computation.h"
#include "compute/grouping.h"
#include "compute/progress.h"
#include "output/export_sestavy.h"
#include "support/demo.h"
#include "support/in_child.h"
#include "views/report_lines.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using namespace arvelo;

struct Measurement {
    bool ok = false;
    double computeSeconds = 0;
    double linesSeconds = 0;
    double exportSeconds = 0;
    long long groups = 0;
    long long lines = 0;
    long long bytes = 0;
    long peakBeforeExportKiB = 0;
    long peakKiB = 0;
};

long peakSelfKiB() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

Measurement run(const QString& agenda, const QString& templateFile, const QString& output) {
    Measurement m;
    app::ConsolePrompts prompts;
    app::THlavniData data(prompts);
    data.Kontext.AdresarAgendy = agenda;
    data.Kontext.AdresarRoku = agenda + QStringLiteral("ROK.002/");
    compute::TNastaveniBehu settings;
    settings.DleDatumu = true;
    settings.DatumOd = app::RozsahRoku(agenda + QStringLiteral("ROK.001/"), data.Formaty()).od;
    settings.DatumDo = app::RozsahRoku(data.Kontext.AdresarRoku, data.Formaty()).do_;
    settings.Seskupit = true;
    settings.SeskupitDle = compute::Zakazky;
    compute::TPrubehVyzvy progress(prompts);
    compute::TVypocet vypocet(data, settings, progress);
    vypocet.setDotazNaChyby(false);
    QElapsedTimer t;
    t.start();
    if (!vypocet.Spustit()) {
        return m;
    }
    compute::PripravitVysledky(data, settings);
    m.computeSeconds = double(t.nsecsElapsed()) / 1e9;
    t.restart();
    data.Volby.TypZobrazeni = 0;
    views::PripravitTiskExport(data, true,
                               [](const QString&, bool) { return std::optional<bool>(true); });
    m.linesSeconds = double(t.nsecsElapsed()) / 1e9;
    m.groups = data.mtSkupiny.recordCount();
    m.lines = data.mtSestava.totalCount();
    m.peakBeforeExportKiB = peakSelfKiB();
    t.restart();
    output::TExportSestav vystup(data);
    QString error;
    m.ok = vystup.Zapsat(templateFile, output, &error);
    m.exportSeconds = double(t.nsecsElapsed()) / 1e9;
    if (!m.ok) {
        std::fprintf(stderr, "%s\n", qUtf8Printable(error));
    }
    m.bytes = QFileInfo(output).size();
    return m;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QString dir;
    QString keep;
    long long size = 1000000;
    for (int i = 1; i < argc; ++i) {
        const QString a = QString::fromLocal8Bit(argv[i]);
        if (a == u"--lines" && i + 1 < argc) {
            size = QString::fromLocal8Bit(argv[++i]).toLongLong();
        } else if (a == u"--keep" && i + 1 < argc) {
            keep = QString::fromLocal8Bit(argv[++i]);
        } else {
            dir = a;
        }
    }
    QTemporaryDir temp;
    if (dir.isEmpty()) {
        dir = temp.path();
    }
    const QString root = QDir(dir).absoluteFilePath(QString::number(size)) + u'/';
    const QString agenda = root + QStringLiteral("AGENDA.001/");
    if (!bench::demoAgenda(root, size)) {
        return 1;
    }
    const QString templateFile =
        QStringLiteral(ARVELO_SOURCE_DIR "/setup/SetupDat/PrintFrm/_VYSLED.XL");
    const QString output = keep.isEmpty() ? temp.filePath(QStringLiteral("Výsledovka.xlsx")) : keep;
    const Measurement m = bench::inChild([&] { return run(agenda, templateFile, output); });
    if (!m.ok) {
        std::fprintf(stderr, "export failed\n");
        return 1;
    }
    std::printf("%lld journal lines by orders: %lld groups, %lld report lines\n", size, m.groups,
                m.lines);
    std::printf("computation                 %8.3f s\n", m.computeSeconds);
    std::printf("report lines of all groups  %8.3f s\n", m.linesSeconds);
    std::printf("export through _VYSLED.XL   %8.3f s  (%.0f lines/s, %.1f MB written)\n",
                m.exportSeconds, double(m.lines) / m.exportSeconds, double(m.bytes) / 1e6);
    std::printf("peak RSS before the export  %8ld KiB\n", m.peakBeforeExportKiB);
    std::printf("peak RSS with the export    %8ld KiB  (the export's own: %ld KiB)\n", m.peakKiB,
                m.peakKiB - m.peakBeforeExportKiB);
    return 0;
}
