/*
 * Runs a batch job through the report engine. A .PTS template from the forms folder is filled with
 * the job's data and then printed to a named printer or exported to one of the formats in
 * kFormaty. TisknoutSestavu checks the output target and settles the template: the one given, else
 * the stored default, else the program's own. It then builds the print components with a
 * non-interactive scaling answer and writes to the printer, to a file, or to standard output
 * through a temporary file. Engine results are mapped onto the batch exit statuses.
 */
#include "app/batch_print.h"

#include "app/batch.h"
#include "app/ini_file.h"
#include "app/main_data.h"
#include "app/prompts.h"
#include "output/tiskova_uloha.h"
#include "report/preview/operace.h"
#include "report/preview/tiskarny.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>

namespace arvelo::app::batch {

namespace {

// The formats JeFormatTisku accepts; Zapsat has an export for each.
const char* const kFormaty[] = {"pdf", "html", "rtf", "txt", "svg", "emf", "wmf"};

// Formats written as one file per page need a file name to number.
bool PoStrankach(const QString& format) {
    return format == u"html" || format == u"svg" || format == u"emf" || format == u"wmf";
}

void Chyba(const QString& text) {
    std::fprintf(stderr, "%s\n", qUtf8Printable(text));
}

// Formats are compared exactly; any format not matched earlier falls through to the WMF export.
report::TSestError Zapsat(report::TOperaceSestavy& op, const QString& format,
                          const QString& soubor) {
    if (format == u"pdf")
        return op.ExportPdf(soubor);
    if (format == u"html")
        return op.ExportHtml(soubor);
    if (format == u"rtf")
        return op.ExportRtf(soubor);
    if (format == u"txt")
        return op.ExportText(soubor);
    if (format == u"svg")
        return op.ExportSvg(soubor);
    if (format == u"emf")
        return op.ExportEmf(soubor);
    return op.ExportWmf(soubor);
}

// The template the print dialog would offer: the stored default of the job, else the
// program's own ("_VYSLED" for the statement).
QString Sablona(THlavniData& data, const QString& zadana, int uloha) {
    if (!zadana.isEmpty())
        return zadana;
    TIniFile ini(data.Kontext.SouborVoleb);
    // The default is read from section "PRINT" plus the agenda suffix, under key "FRMName" plus
    // the job number, for example "FRMName4" for job 4. A value wrapped in double quotes is
    // unwrapped, and a blank one falls back to VychoziPredloha.
    QString s = ini.ReadString(QStringLiteral("PRINT") + data.Kontext.PriponaAgendy,
                               QStringLiteral("FRMName") + QString::number(uloha), QString());
    if (s.size() >= 2 && s.startsWith(u'"') && s.endsWith(u'"'))
        s = s.mid(1, s.size() - 2);
    return s.trimmed().isEmpty() ? output::VychoziPredloha(uloha) : s.trimmed();
}

} // namespace

bool JeFormatTisku(const QString& format) {
    for (const char* f : kFormaty)
        if (format == QLatin1String(f))
            return true;
    return false;
}

int TisknoutSestavu(THlavniData& data, const TTiskDavky& tisk) {
    // Per-page formats without a printer need an output name to number, so leaving out --vystup is
    // an option error with status 2.
    if (tisk.tiskarna.isEmpty() && PoStrankach(tisk.format) && tisk.vystup.isEmpty()) {
        Chyba(QStringLiteral("Formát %1 zapisuje jeden soubor na stránku: zadejte --vystup.")
                  .arg(tisk.format));
        return kChybnaVolba;
    }
    const QString sablona = Sablona(data, tisk.sablona, tisk.uloha);
    const QString cesta = data.Kontext.AdresarFormularu + sablona + QStringLiteral(".PTS");
    // Either extension case is accepted, while the message names the upper-case path.
    if (!QFileInfo::exists(cesta) &&
        !QFileInfo::exists(data.Kontext.AdresarFormularu + sablona + QStringLiteral(".pts"))) {
        Chyba(QStringLiteral("Nebyl nalezen formulářový soubor ") + cesta);
        return kSelhani;
    }

    output::TKomponentyTisku komponenty(data, tisk.uloha, output::DataUlohy(data, tisk.uloha));
    output::TDialogyVyzev dialogy(data.Vyzvy());
    komponenty.Sestava.Dialogy = &dialogy;
    komponenty.Sestava.SetReportName(sablona);
    report::TSystemoveTiskarny tiskarny;
    report::TOperaceSestavy op(komponenty.Sestava, tiskarny);
    // Nobody can answer the print options window: a page larger than the printer's is
    // scaled down to fit, which keeps every figure on paper.
    op.MoznostiTisku = [&komponenty](int ps, int pv, int ts, int tv) {
        const report::TPageSetup& s = komponenty.Sestava.PageSetup();
        return std::optional(report::SpoctiListy(report::TVolbaTisku::Zmensit, ts, tv, ps, pv,
                                                 s.levyOkraj, s.pravyOkraj, s.horniOkraj,
                                                 s.dolniOkraj));
    };

    report::TSestError vysledek;
    if (!tisk.tiskarna.isEmpty()) {
        // Najdi gives a negative index when no installed printer matches the name.
        const int index = tiskarny.Najdi(tisk.tiskarna);
        if (index < 0) {
            Chyba(QStringLiteral("Tiskárna %1 nebyla nalezena.").arg(tisk.tiskarna));
            return kSelhani;
        }
        vysledek = op.PrintToFile(index, tisk.vystup);
    } else if (tisk.vystup.isEmpty()) {
        // One-file formats may go to the standard output: written whole first.
        QTemporaryDir docasna;
        const QString soubor = docasna.filePath(QStringLiteral("sestava.") + tisk.format);
        vysledek = Zapsat(op, tisk.format, soubor);
        if (vysledek == report::TSestError::seOK) {
            QFile f(soubor);
            const QByteArray obsah = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
            // An unreadable or empty temporary file, a short write or a failed flush all count as
            // an output error, which maps to status 3.
            if (obsah.isEmpty() ||
                std::fwrite(obsah.constData(), 1, std::size_t(obsah.size()), stdout) !=
                    std::size_t(obsah.size()) ||
                std::fflush(stdout) != 0)
                vysledek = report::TSestError::seWriteOutput;
        }
    } else {
        vysledek = Zapsat(op, tisk.format, tisk.vystup);
    }
    switch (vysledek) {
    case report::TSestError::seOK:
        return kUspech;
    case report::TSestError::seWriteOutput:
        Chyba(QStringLiteral("Výstup nelze zapsat: %1")
                  .arg(tisk.vystup.isEmpty() ? QStringLiteral("standardní výstup") : tisk.vystup));
        return kChybaVystupu;
    default:
        // Any other engine error is shown with its numeric code and ends with status 1.
        Chyba(QStringLiteral("Tisk sestavy skončil chybou %1.").arg(int(vysledek)));
        return kSelhani;
    }
}

} // namespace arvelo::app::batch
