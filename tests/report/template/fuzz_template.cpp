// libFuzzer entry for the template reader: the raw bytes as a template file, read into a
// report with a detail, written back; what was written reads back to the same template.
#include "report/template/predloha_zapis.h"
#include "report/template/sestava.h"
#include "report/template/soubor_predlohy.h"

#include <QDir>
#include <QFile>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <unistd.h>

namespace {

const QString& scratchFile() {
    static const QString path =
        QDir::tempPath() + QStringLiteral("/arvelo-fuzz-%1.pts").arg(qlonglong(getpid()));
    return path;
}

arvelo::report::TPredloha readAndWrite(const arvelo::report::TPredloha& lines) {
    using namespace arvelo::report;
    TSestava master;
    TSestDetail detail;
    detail.SetMasterSestava(&master);
    master.SetFieldNames({QStringLiteral("Ucet"), QStringLiteral("Castka")});
    detail.SetFieldNames(master.FieldNames());
    master.SetPredloha(lines);
    return ZapisPredlohu(master);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace arvelo::report;
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    {
        QFile f(scratchFile());
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size()) {
            return 0;
        }
    }
    const std::optional<TPredloha> lines = CtiSouborPredlohy(scratchFile());
    if (!lines) {
        std::abort(); // a regular file that exists always reads
    }
    const TPredloha written = readAndWrite(*lines);
    if (readAndWrite(written) != written) {
        std::abort();
    }
    return 0;
}
