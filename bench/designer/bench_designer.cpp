// Times the designer's editing model on templates with many elements in one section: opening
// (snapshot 0 and the pairing of its lines), one Ctrl+arrow move (a whole snapshot written
// through the line-keeping writer), and an undo (the report re-read from a snapshot).
#include "report/designer/navrh.h"
#include "report/template/sestava.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <cstdio>

using namespace arvelo::report;

namespace {

TPredloha Predloha(int prvku) {
    TPredloha p = {"I,0,\"Bench\"", "I,1,6,40,27", "I,2,0,826,1169,50,40,50,50,1,0,0",
                   "I,3,2,1,1000,0"};
    for (int i = 0; i < prvku; ++i)
        p << QStringLiteral("T,1,0,%1,%2,40,16,Arial,9,0,0,0,0,238,\"Text %3\",0,0,0")
                 .arg((i * 37) % 690)
                 .arg((i * 17) % 980)
                 .arg(i);
    return p;
}

} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    std::printf("%8s %12s %16s %12s\n", "elements", "open ms", "move ms (avg)", "undo ms");
    for (int prvku : {100, 1000, 5000}) {
        TSestava s;
        s.IsStored = true;
        s.SetPredloha(Predloha(prvku));
        TNastaveniEditoru n;
        n.PocetUndo = 100;
        TNavrhSestavy navrh(s, n);
        QElapsedTimer t;
        t.start();
        navrh.Otevri();
        const double otevreni = t.nsecsElapsed() / 1e6;
        constexpr int kKroku = 10;
        t.restart();
        for (int i = 0; i < kKroku; ++i) {
            navrh.Zamer({okTelo, (i * 7919) % prvku});
            navrh.PosunKlavesou(1, 0, false);
        }
        const double posun = t.nsecsElapsed() / 1e6 / kKroku;
        t.restart();
        navrh.Zpet();
        const double zpet = t.nsecsElapsed() / 1e6;
        std::printf("%8d %12.1f %16.1f %12.1f\n", prvku, otevreni, posun, zpet);
    }
    return 0;
}
