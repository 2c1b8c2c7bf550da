// The group table ("Tabulku") of a demo agenda split by orders: filling
// mtTabulkaData from the groups and each entry of "Třídit dle sloupce".
//
//   bench_group_table [DIR] [--lines N]
//
// DIR keeps the demo data root (DIR/<N>/) between runs; without it it is made
// in a temporary folder. Default: 1 000 000 journal lines over two years. The
// run happens in a child process so that its peak memory is its own; the peak
// before the table is printed beside it, so the table's own share shows.

#include "app/agenda.h"
#include "app/main_data.h"
#include "app/qt_prompts.h"
#include "arvelo-host/demo_agenda.h"
#include "compute/computation.h"
#include "compute/grouping.h"
#include "compute/progress.h"
#include "support/demo.h"
#include "support/in_child.h"
#include "views/group_table.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <malloc.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using namespace arvelo;

constexpr int kOpakovani = 5;

struct Measurement {
    bool ok = false;
    double computeSeconds = 0;
    double fillSeconds = 0; // the best of kOpakovani fills
    double sortSeconds[views::kPocetTrideni] = {};
    long long groups = 0;
    long long rows = 0;
    long long heapOfTableBytes = 0; // heap in use after filling less before
    long peakBeforeTableKiB = 0;
    long peakKiB = 0;
    bool sortedRight = true;
};

long peakSelfKiB() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

double best(const std::function<void()>& work) {
    double nejlepsi = 1e300;
    for (int i = 0; i < kOpakovani; ++i) {
        QElapsedTimer t;
        t.start();
        work();
        nejlepsi = std::min(nejlepsi, double(t.nsecsElapsed()) / 1e9);
    }
    return nejlepsi;
}

Measurement run(const QString& agenda) {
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
    m.groups = data.mtSkupiny.recordCount();
    m.peakBeforeTableKiB = peakSelfKiB();

    const std::size_t heapBefore = mallinfo2().uordblks;
    views::NaplnitTabulkuSkupin(data);
    m.heapOfTableBytes = (long long)(mallinfo2().uordblks) - (long long)(heapBefore);
    m.fillSeconds = best([&] { views::NaplnitTabulkuSkupin(data); });
    m.rows = data.mtTabulkaData.recordCount();
    ui::TMemTable& tabulka = data.mtTabulkaData;
    for (int i = 0; i < views::kPocetTrideni; ++i) {
        m.sortSeconds[i] = best([&] {
            // From the order of filling each time, as a user's first choice is.
            views::SetriditTabulkuSkupin(tabulka, 0);
            views::SetriditTabulkuSkupin(tabulka, i);
        });
        // A check that the figures are of a real sort: amounts descending.
        const QString pole = views::PoleTrideni(i);
        if (i >= 3) {
            const int f = tabulka.fieldIndex(pole);
            const auto& ids = tabulka.viewIds();
            for (std::size_t r = 1; r < ids.size(); ++r) {
                if (tabulka.currencyAt(ids[r - 1], f) < tabulka.currencyAt(ids[r], f)) {
                    m.sortedRight = false;
                }
            }
        }
    }
    m.ok = m.rows == m.groups && m.sortedRight;
    return m;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QString dir;
    long long size = 1000000;
    for (int i = 1; i < argc; ++i) {
        const QString a = QString::fromLocal8Bit(argv[i]);
        if (a == u"--lines" && i + 1 < argc) {
            size = QString::fromLocal8Bit(argv[++i]).toLongLong();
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
    const Measurement m = bench::inChild([&] { return run(agenda); });
    if (!m.ok) {
        std::fprintf(stderr, "the group table failed (or was not sorted)\n");
        return 1;
    }
    std::printf("%lld journal lines by orders: %lld groups, %lld table rows\n", size, m.groups,
                m.rows);
    std::printf("computation                    %9.3f s\n", m.computeSeconds);
    std::printf("filling the table (best of %d)  %9.3f ms\n", kOpakovani, m.fillSeconds * 1e3);
    for (int i = 0; i < views::kPocetTrideni; ++i) {
        // Padded as text: the names hold letters of two bytes.
        std::printf("sort %d %s %9.3f ms\n", i,
                    qUtf8Printable(views::TextTrideni(i).leftJustified(23)),
                    m.sortSeconds[i] * 1e3);
    }
    std::printf("heap held by the table         %9lld KiB  (%.0f bytes a row)\n",
                m.heapOfTableBytes / 1024, double(m.heapOfTableBytes) / double(m.rows));
    std::printf("peak RSS before the table      %9ld KiB\n", m.peakBeforeTableKiB);
    std::printf("peak RSS with the table        %9ld KiB  (the table's own: %ld KiB)\n", m.peakKiB,
                m.peakKiB - m.peakBeforeTableKiB);
    return 0;
}
