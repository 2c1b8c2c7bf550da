// The movements behind report lines on a demo agenda of two years: one account
// of one order, "5xxxxx" of one order, and all costs of the ungrouped
// statement; then sorting and a quick search over the largest list.
//
//   bench_movements [DIR] [--lines N]
//
// DIR keeps the demo data root between runs (DIR/<N>/); without it the data
// is made in a temporary folder. Default 1 000 000 lines. Every measurement
// runs in a child process of its own, so that its peak memory is its own.

#include "app/agenda.h"
#include "app/main_data.h"
#include "app/qt_prompts.h"
#include "arvelo-host/demo_agenda.h"
#include "compute/computation.h"
#include "compute/grouping.h"
#include "compute/progress.h"
#include "support/demo.h"
#include "support/in_child.h"
#include "views/movements.h"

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
    double runSeconds = 0;  // the computation before the movements
    double loadSeconds = 0; // NacistPohyby
    double sortSeconds = 0; // sorting the lines by the description
    double findSeconds = 0; // a quick search that fails (walks every line)
    long long lines = 0;
    long peakKiB = 0;
};

// The run (ungrouped or by orders, both years), then the movements of a line
// of the first group that has the account or prefix.
Measurement movements(const QString& agenda, bool byOrders, const QString& ucet, int typ) {
    app::ConsolePrompts prompts;
    app::THlavniData data(prompts);
    data.Kontext.AdresarAgendy = agenda;
    data.Kontext.AdresarRoku = agenda + QStringLiteral("ROK.002/");
    compute::TNastaveniBehu settings;
    settings.DleDatumu = true;
    settings.DatumOd = app::RozsahRoku(agenda + QStringLiteral("ROK.001/"), data.Formaty()).od;
    settings.DatumDo = app::RozsahRoku(data.Kontext.AdresarRoku, data.Formaty()).do_;
    settings.Seskupit = byOrders;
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
    // The group with the most turnover rows under the line's mask.
    const QString maska = views::MaskaUctu(ucet);
    const QString zacatek = maska.endsWith(u'*') ? maska.chopped(1) : maska;
    QString skupina;
    if (byOrders) {
        QHash<QString, int> pocty;
        const ui::TMemTable& o = data.mtObraty;
        for (const ui::RecId id : o.viewIds()) {
            if (o.textAt(id, o.fieldIndex(u"Ucet")).startsWith(zacatek)) {
                ++pocty[o.textAt(id, o.fieldIndex(u"Zkratka"))];
            }
        }
        int nejvic = -1;
        for (auto it = pocty.cbegin(); it != pocty.cend(); ++it) {
            if (!it.key().isEmpty() && it.value() > nejvic) {
                nejvic = it.value();
                skupina = it.key();
            }
        }
    }
    t.restart();
    views::TNacitaniPohybu nacitani(data, settings);
    m.ok = nacitani.Nacist(skupina, ucet, typ);
    m.loadSeconds = double(t.nsecsElapsed()) / 1e9;
    m.lines = data.mtDenik.totalCount();
    t.restart();
    data.mtDenik.sortBy(QStringLiteral("Popis"));
    m.sortSeconds = double(t.nsecsElapsed()) / 1e9;
    t.restart();
    data.mtDenik.locatePrefix(QStringLiteral("Popis"), u"nic takového");
    m.findSeconds = double(t.nsecsElapsed()) / 1e9;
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
    struct Case {
        const char* name;
        bool byOrders;
        const char* ucet;
        int typ;
    };
    const Case cases[] = {{"one account of one order", true, "501100", 1},
                          {"5xxxxx of one order", true, "5xxxxx", 1},
                          {"all costs, ungrouped", false, "xxxxxx", 1}};
    int failures = 0;
    for (const Case& c : cases) {
        const Measurement m = bench::inChild(
            [&] { return movements(agenda, c.byOrders, QString::fromLatin1(c.ucet), c.typ); });
        if (!m.ok) {
            std::printf("%-26s FAILED\n", c.name);
            ++failures;
            continue;
        }
        std::printf("%-26s %8lld lines: load %.3f s (run before it %.3f s), sort by Popis "
                    "%.3f s, failed search %.3f s, peak %ld MiB\n",
                    c.name, m.lines, m.loadSeconds, m.runSeconds, m.sortSeconds, m.findSeconds,
                    m.peakKiB / 1024);
    }
    return failures == 0 ? 0 : 1;
}
