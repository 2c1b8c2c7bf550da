// The run as the wizard makes it ("Dokončit" with the result window waiting)
// beside the same computation without windows, on a demo data root made by
// `arvelo-host demo DIR --lines N --years 2`:
//
//   bench_window DIR [--seskupit KIND] [--runs R]
//
// KIND is the wizard's grouping index (default 0, orders). The window's run
// goes offscreen (QT_QPA_PLATFORM=offscreen is set unless the environment
// names a platform) with the real event loop at every point the run offers;
// the longest pause between two such points is the delay "Přerušit" could
// see. Each figure is the best of R runs (default 3), alternating.

#include "app/agenda.h"
#include "app/main_data.h"
#include "app/qt_prompts.h"
#include "app/scripted_prompts.h"
#include "compute/computation.h"
#include "compute/grouping.h"
#include "compute/main_form.h"
#include "compute/progress.h"
#include "views/income_window.h"
#include "views/other_views.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

using namespace arvelo;

struct Run {
    bool ok = false;
    double seconds = 0;
    double longestPause = 0; // seconds between two event points
    long long groups = 0;
};

compute::TNastaveniBehu settings(const QString& agenda, int kind, const app::SystemFormats& f) {
    compute::TNastaveniBehu n;
    n.DleDatumu = true;
    n.DatumOd = app::RozsahRoku(agenda + QStringLiteral("ROK.001/"), f).od;
    n.DatumDo = app::RozsahRoku(agenda + QStringLiteral("ROK.002/"), f).do_;
    n.Seskupit = kind >= 0;
    n.SeskupitDle = std::max(kind, 0);
    n.UctyOvlDan = true;
    n.UctyNEOvlDan = true;
    return n;
}

void context(app::THlavniData& data, const QString& agenda) {
    data.Kontext.AdresarAgendy = agenda;
    data.Kontext.AdresarRoku = agenda + QStringLiteral("ROK.002/");
}

Run headless(const QString& agenda, int kind) {
    app::ConsolePrompts prompts;
    app::THlavniData data(prompts);
    context(data, agenda);
    compute::TPrubehVyzvy progress(prompts);
    compute::TVypocet run(data, settings(agenda, kind, data.Formaty()), progress);
    run.setDotazNaChyby(false);
    QElapsedTimer t;
    t.start();
    Run r;
    r.ok = run.Spustit();
    compute::PripravitVysledky(data, settings(agenda, kind, data.Formaty()));
    r.seconds = double(t.nsecsElapsed()) / 1e9;
    r.groups = data.mtSkupiny.totalCount();
    return r;
}

Run window(const QString& agenda, int kind) {
    app::ScriptedPrompts prompts; // the end-of-run question is answered "Ne"
    QElapsedTimer pause;
    double longest = 0;
    prompts.onProcessEvents = [&](int) {
        longest = std::max(longest, double(pause.nsecsElapsed()) / 1e9);
        QCoreApplication::processEvents();
        pause.restart();
    };
    compute::TfrmMain wizard(prompts, app::SystemFormats(QLocale()));
    app::THlavniData& data = wizard.Data();
    context(data, agenda);
    views::TNedostupnePohledy views(prompts);
    views::TfrmVysledovka result(data, views, &wizard);
    const compute::TNastaveniBehu n = settings(agenda, kind, data.Formaty());
    app::TVolby& v = data.Volby;
    v.Datum = true;
    v.DatObdobi = 0;
    v.DatumOd = QDateTime(n.DatumOd, QTime(0, 0));
    v.DatumDo = QDateTime(n.DatumDo, QTime(0, 0));
    v.Seskupit = n.Seskupit;
    v.SeskupitDle = n.SeskupitDle;
    v.UctyOvlDan = true;
    v.UctyNEOvlDan = true;
    wizard.NacistOvladace();
    wizard.show();
    wizard.ZobrazitStranku(3);
    QCoreApplication::processEvents();

    QElapsedTimer t;
    Run r;
    wizard.NastavitZobrazeniVysledku([&](const compute::TNastaveniBehu&) {
        // The run ends where the result window would open.
        r.seconds = double(t.nsecsElapsed()) / 1e9;
    });
    t.start();
    pause.start();
    r.ok = wizard.Dokoncit();
    r.longestPause = longest;
    r.groups = data.mtSkupiny.totalCount();
    return r;
}

} // namespace

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments().mid(1);
    if (args.isEmpty()) {
        std::fprintf(stderr, "bench_window DIR [--seskupit KIND] [--runs R]\n");
        return 2;
    }
    QString root = args.front();
    if (!root.endsWith(u'/')) {
        root += u'/';
    }
    const QString agenda = root + QStringLiteral("AGENDA.001/");
    if (!QFileInfo::exists(agenda + QStringLiteral("ROK.002/UCDENIK.DAT"))) {
        std::fprintf(stderr, "%s holds no two-year demo agenda\n", qUtf8Printable(root));
        return 2;
    }
    int kind = 0;
    int runs = 3;
    for (int i = 1; i + 1 < args.size(); ++i) {
        if (args[i] == u"--seskupit") {
            kind = args[++i].toInt();
        } else if (args[i] == u"--runs") {
            runs = std::max(1, args[++i].toInt());
        }
    }
    Run bestHeadless, bestWindow;
    for (int i = 0; i < runs; ++i) {
        const Run h = headless(agenda, kind);
        const Run w = window(agenda, kind);
        if (!h.ok || !w.ok) {
            std::fprintf(stderr, "a run failed\n");
            return 1;
        }
        std::printf("run %d: headless %.3f s, window %.3f s (longest pause %.3f s)\n", i + 1,
                    h.seconds, w.seconds, w.longestPause);
        std::fflush(stdout);
        if (i == 0 || h.seconds < bestHeadless.seconds) {
            bestHeadless = h;
        }
        if (i == 0 || w.seconds < bestWindow.seconds) {
            bestWindow = w;
        }
    }
    std::printf("groups %lld\nheadless %.3f s\nwindow   %.3f s (longest pause between event "
                "points %.3f s)\nratio    %.2f\n",
                bestWindow.groups, bestHeadless.seconds, bestWindow.seconds,
                bestWindow.longestPause, bestWindow.seconds / bestHeadless.seconds);
    return 0;
}
