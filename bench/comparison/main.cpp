// One report line across the groups on a demo agenda of two years grouped by
// orders: "xxxxxx" of the costs, the result line and one account, each with
// the ranks and statistics; then, for scale, the rebuild of every group's
// report lines that the comparison replaces, timed over its first groups.
//
//   bench_comparison [DIR] [--lines N]
//
// DIR keeps the demo data root between runs (DIR/<N>/); without it the data
// is made in a temporary folder. Default 1 000 000 lines. The measurements run
// in a child process, so that its peak memory is its own.

#include "app/agenda.h"
#include "app/main_data.h"
#include "app/qt_prompts.h"
#include "arvelo-host/demo_agenda.h"
#include "compute/computation.h"
#include "compute/grouping.h"
#include "compute/progress.h"
#include "support/demo.h"
#include "support/in_child.h"
#include "views/comparison.h"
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
    double runSeconds = 0;
    long long groups = 0;
    long long turnoverRows = 0;
    double seconds[3] = {};    // the three comparisons, statistics included
    long long rows[3] = {};    // rows listed
    double rebuildSeconds = 0; // NaplnitSestavu over the first groups
    long long rebuiltGroups = 0;
    long peakKiB = 0;
};

Measurement comparisons(const QString& agenda) {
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
    compute::TVypocet run(data, settings, progress);
    run.setDotazNaChyby(false);
    Measurement m;
    QElapsedTimer t;
    t.start();
    if (!run.Spustit()) {
        return m;
    }
    m.runSeconds = double(t.nsecsElapsed()) / 1e9;
    m.groups = data.mtSkupiny.recordCount();
    m.turnoverRows = data.mtObraty.totalCount();
    data.Volby.TypZobrazeni = 0;

    const views::TPorovnavanyRadek lines[3] = {
        *views::PorovnavanyRadek(QStringLiteral("xxxxxx"), QStringLiteral("Náklady celkem"),
                                 views::UctyNakladove, views::RadekSynteticky),
        *views::PorovnavanyRadek(QString(), QStringLiteral(">>>"), views::UctyVysledek,
                                 views::RadekVysledek),
        *views::PorovnavanyRadek(QStringLiteral("501100"), QString(), views::UctyNakladove,
                                 views::RadekUcet),
    };
    // The window's progress: the notice's text is formed at every call.
    int calls = 0;
    const views::TPrubehPorovnani prubeh = [&](int k, int n) {
        ++calls;
        return QStringLiteral("Porovnání účtů %1/%2").arg(k).arg(n).isEmpty();
    };
    for (int i = 0; i < 3; ++i) {
        t.restart();
        if (!views::NaplnitPorovnani(data, lines[i], 0, prubeh)) {
            return m;
        }
        views::SpocitatStatistiku(data.mtPorovSkupiny);
        m.seconds[i] = double(t.nsecsElapsed()) / 1e9;
        m.rows[i] = data.mtPorovSkupiny.recordCount();
    }

    // What the comparison replaces: rebuilding each group's lines.
    t.restart();
    ui::TMemTable& s = data.mtSkupiny;
    for (s.first(); !s.eof() && t.elapsed() < 5000; s.next()) {
        views::NaplnitSestavu(data, false);
        ++m.rebuiltGroups;
    }
    m.rebuildSeconds = double(t.nsecsElapsed()) / 1e9;
    m.ok = true;
    return m;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QString dir;
    long long lines = 1000000;
    for (int i = 1; i < argc; ++i) {
        const QString a = QString::fromLocal8Bit(argv[i]);
        if (a == u"--lines" && i + 1 < argc) {
            lines = QString::fromLocal8Bit(argv[++i]).toLongLong();
        } else {
            dir = a;
        }
    }
    QTemporaryDir temp;
    if (dir.isEmpty()) {
        dir = temp.path();
    }
    const QString root = QDir(dir).absoluteFilePath(QString::number(lines)) + u'/';
    const QString agenda = root + QStringLiteral("AGENDA.001/");
    if (!bench::demoAgenda(root, lines)) {
        return 1;
    }
    const Measurement m = bench::inChild([&] { return comparisons(agenda); });
    if (!m.ok) {
        std::printf("comparison FAILED\n");
        return 1;
    }
    std::printf("run by orders: %.3f s, %lld groups, %lld turnover rows\n", m.runSeconds, m.groups,
                m.turnoverRows);
    const char* const names[3] = {"xxxxxx of the costs", "the result line", "account 501100"};
    for (int i = 0; i < 3; ++i) {
        std::printf("comparison of %-20s %6lld rows: %.3f s\n", names[i], m.rows[i], m.seconds[i]);
    }
    if (m.rebuiltGroups > 0) {
        std::printf("per-group rebuild it replaces: %lld groups in %.3f s, ~%.1f s for all %lld\n",
                    m.rebuiltGroups, m.rebuildSeconds,
                    m.rebuildSeconds / double(m.rebuiltGroups) * double(m.groups), m.groups);
    }
    std::printf("peak memory of the run and the comparisons: %ld MiB\n", m.peakKiB / 1024);
    return 0;
}
