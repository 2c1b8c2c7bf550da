#pragma once

#include "arvelo-host/demo_agenda.h"
#include "support/in_child.h"

#include <QFileInfo>
#include <QString>
#include <cstdio>

namespace arvelo::bench {

// The two-year demo data root of the benchmarks at root, made when it is not there yet (in a
// child process, so that the measurements after it do not start from the generator's memory).
inline bool demoAgenda(const QString& root, long long lines) {
    if (QFileInfo::exists(root + QStringLiteral("AGENDA.001/ROK.002/UCDENIK.DAT"))) {
        return true;
    }
    std::printf("generating a demo agenda of %lld lines in %s ...\n", lines, qPrintable(root));
    struct Result {
        bool ok = false;
        long peakKiB = 0;
    };
    const Result r = inChild([&] {
        demo::DemoOptions options;
        options.lines = lines;
        options.years = 2;
        QString error;
        Result g;
        g.ok = demo::createDemoDataRoot(root, options, &error);
        if (!g.ok) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
        }
        return g;
    });
    return r.ok;
}

} // namespace arvelo::bench
