/*
 * Carries out a report's operations on a TSestava: editing in the designer, printing on a chosen
 * or the current printer, exporting to files or streams, previewing, and saving the template.
 * Printing, exporting and previewing go through tisk_, and printing and exporting answer seBusy
 * while it is running. Export prepares the output and then passes it to a writer callback. The
 * hooks SpustitOkno and MoznostiTisku, and the Informace object, replace how windows are run, the
 * print options window and message handling; when a hook is empty the built-in default is used.
 * AktualniTiskarna is the shared current-printer index, checked through PlatnaTiskarna.
 */
#include "report/preview/operace.h"

#include "report/preview/moznosti_tisku.h"
#include "report/preview/nahled.h"
#include "report/preview/tiskarny.h"
#include "report/render/tisk.h"
#include "report/template/sestava.h"
#include "report/writers/emf_vystup.h"
#include "report/writers/html_vystup.h"
#include "report/writers/pdf_svg.h"
#include "report/writers/rtf_vystup.h"
#include "report/writers/textova_tiskarna.h"
#include "report/writers/wmf_vystup.h"
#include "report/writers/znakove_pole.h"

#include <QDialog>
#include <QPrinter>
#include <QPrinterInfo>

namespace arvelo::report {

namespace {
// Both no-printer paths show this same warning.
const QString kZadnaTiskarna = QStringLiteral("V systému není nainstalovaná žádná tiskárna.");
}

TOperaceSestavy::TOperaceSestavy(TSestava& sestava, const TTiskarny& tiskarny)
    : s_(sestava), tiskarny_(tiskarny), tisk_(sestava) {}

TOperaceSestavy::~TOperaceSestavy() = default;

void TOperaceSestavy::Varovani(const QString& text) const {
    s_.Zprava(TSestDialogy::TDruh::Varovani, QStringLiteral("Varování"), text);
}

// The host can run the window itself through SpustitOkno; otherwise it runs modally, and only
// Accepted counts as true.
bool TOperaceSestavy::Spust(QDialog& okno) {
    if (SpustitOkno)
        return SpustitOkno(okno);
    return okno.exec() == QDialog::Accepted;
}

// The fallback order is the requested index, then the current one, then the default. For example,
// with 3 printers, a request for 5, a current index of -1 and a default of 1, the result is 1.
// With no usable default the result is 0, and with no printers it is -1.
int TOperaceSestavy::PlatnaTiskarna(int tiskarna) const {
    const int pocet = tiskarny_.Pocet();
    if (tiskarna >= 0 && tiskarna < pocet)
        return tiskarna;
    if (AktualniTiskarna >= 0 && AktualniTiskarna < pocet)
        return AktualniTiskarna;
    const int vychozi = tiskarny_.Vychozi();
    // Without a default queue the first one stands in, as the system's printer list does.
    return vychozi >= 0 && vychozi < pocet ? vychozi : (pocet > 0 ? 0 : -1);
}

// Without a designer, the information message is shown and seNotDone is passed through s_.Chyba.
// Otherwise BeforeEdit and AfterEdit bracket the designer call, and AfterEdit runs whatever the
// designer returns.
TSestError TOperaceSestavy::Edit(const TUmisteni& umisteni) {
    if (Navrhar == nullptr) {
        s_.Zprava(TSestDialogy::TDruh::Informace, QStringLiteral("Informace"),
                  QStringLiteral("Návrhář tiskových sestav není v této verzi k dispozici."));
        return s_.Chyba(TSestError::seNotDone);
    }
    if (s_.BeforeEdit)
        s_.BeforeEdit(s_);
    const TSestError vysledek = Navrhar->Edit(s_, umisteni);
    if (s_.AfterEdit)
        s_.AfterEdit(s_);
    return vysledek;
}

// The empty printer list is checked first, so this path reports no printer before Print runs.
TSestError TOperaceSestavy::PrintDefault() {
    if (tiskarny_.Pocet() == 0) {
        Varovani(kZadnaTiskarna);
        return s_.Chyba(TSestError::seNoPrinter);
    }
    return Print(AktualniTiskarna);
}

TSestError TOperaceSestavy::Print(int tiskarna) {
    return PrintToFile(tiskarna, QString());
}

// An empty file name prints on the printer itself; otherwise output goes to the file through the
// printer.
TSestError TOperaceSestavy::PrintToFile(int tiskarna, const QString& soubor) {
    if (tisk_.Bezi())
        return TSestError::seBusy;
    // A position outside the list (none selected in the dialog) prints on the current printer;
    // no printer at all is the message of the default print.
    const int index = PlatnaTiskarna(tiskarna);
    std::unique_ptr<QPrinter> printer = index >= 0 ? tiskarny_.Tiskarna(index) : nullptr;
    if (printer == nullptr) {
        Varovani(kZadnaTiskarna);
        return s_.Chyba(TSestError::seNoPrinter);
    }
    if (!soubor.isEmpty())
        printer->setOutputFileName(soubor);
    TParametryTisku parametry;
    parametry.moznostiTisku = MoznostiTisku;
    if (!parametry.moznostiTisku) {
        // The lambda captures the local printer by reference, so the options window turns the same
        // printer that Tiskni prints on.
        parametry.moznostiTisku = [this, &printer](int ps, int pv, int ts, int tv) {
            return VyberMoznostiTisku(*this, *printer, ps, pv, ts, tv);
        };
    }
    const int predchozi = AktualniTiskarna;
    // While Tiskni runs, the current printer is the one actually used.
    AktualniTiskarna = index;
    const TSestError vysledek = tisk_.Tiskni(Informace, *printer, parametry);
    // The printer that was current before printing is current again.
    AktualniTiskarna = predchozi;
    return vysledek;
}

// A text printer is recognised by its make and model and gets the text writers; any other printer
// is drawn graphically with the report's page setup. The interrupt hook is set only when Informace
// exists.
TSestError TOperaceSestavy::TiskniVystup(TSestVystup& vystup, QPrinter& printer, int prvni,
                                         int posledni, int kopie) {
    TParametryTisku parametry;
    parametry.prvniStrana = prvni;
    parametry.posledniStrana = posledni;
    parametry.kopie = kopie;
    parametry.popis = QStringLiteral("Tisková sestava");
    parametry.moznostiTisku = MoznostiTisku;
    if (!parametry.moznostiTisku) {
        parametry.moznostiTisku = [this, &printer](int ps, int pv, int ts, int tv) {
            return VyberMoznostiTisku(*this, printer, ps, pv, ts, tv);
        };
    }
    if (Informace != nullptr)
        parametry.prerusit = [this] { return Informace->ZpracujZpravy(); };
    if (JeTextovaTiskarna(QPrinterInfo(printer).makeAndModel())) {
        writers::TNastaveniExportu n = writers::NastaveniExportu(s_);
        n.kopie = kopie;
        n.prerusit = parametry.prerusit;
        // The text writers walk the output's own range: narrow it for this print only.
        TSestVystup& v = vystup;
        // For example, an output of pages 1-10 printed as 3-4: the writers see 3-4, and afterwards
        // 1-10 is back.
        const int od = v.prvniStrana;
        const int po = v.posledniStrana;
        v.prvniStrana = prvni;
        v.posledniStrana = posledni;
        const TSestError r = writers::TiskniTextove(v, n, printer);
        v.prvniStrana = od;
        v.posledniStrana = po;
        return r;
    }
    return TiskniGraficky(vystup, s_.PageSetup(), printer, parametry);
}

// A running tisk_ is left alone and seBusy is returned. The writer runs only if Priprav gives
// seOK. AfterPrint runs whenever the report is not being designed, even after a failure, and the
// result is passed through s_.Chyba.
TSestError TOperaceSestavy::Export(const std::function<TSestError(const TSestVystup&)>& zapis) {
    if (tisk_.Bezi())
        return TSestError::seBusy;
    TSestError vysledek = tisk_.Priprav(Informace, false);
    if (vysledek == TSestError::seOK)
        vysledek = zapis(tisk_.Vystup());
    if (!s_.Navrhovani && s_.AfterPrint)
        s_.AfterPrint(s_);
    return s_.Chyba(vysledek);
}

// Only the text exports get the interrupt hook here, and only when Informace exists.
TSestError TOperaceSestavy::ExportTextStream(QIODevice& proud) {
    return Export([&](const TSestVystup& v) {
        writers::TNastaveniExportu n = writers::NastaveniExportu(s_);
        if (Informace != nullptr)
            n.prerusit = [this] { return Informace->ZpracujZpravy(); };
        return writers::ExportTextStream(v, n, proud);
    });
}

TSestError TOperaceSestavy::ExportText(const QString& soubor) {
    return Export([&](const TSestVystup& v) {
        writers::TNastaveniExportu n = writers::NastaveniExportu(s_);
        if (Informace != nullptr)
            n.prerusit = [this] { return Informace->ZpracujZpravy(); };
        return writers::ExportText(v, n, soubor);
    });
}

// The page index goes to the writer unchanged.
TSestError TOperaceSestavy::ExportEmfStream(int strana, QIODevice& proud) {
    return Export([&](const TSestVystup& v) { return writers::ExportEmfStream(v, strana, proud); });
}

TSestError TOperaceSestavy::ExportEmfFile(int strana, const QString& soubor) {
    return Export([&](const TSestVystup& v) { return writers::ExportEmfFile(v, strana, soubor); });
}

TSestError TOperaceSestavy::ExportEmf(const QString& soubor) {
    return Export([&](const TSestVystup& v) {
        return writers::ExportEmf(v, soubor, writers::NastaveniExportu(s_));
    });
}

TSestError TOperaceSestavy::ExportWmfStream(int strana, QIODevice& proud) {
    return Export([&](const TSestVystup& v) { return writers::ExportWmfStream(v, strana, proud); });
}

TSestError TOperaceSestavy::ExportWmfFile(int strana, const QString& soubor) {
    return Export([&](const TSestVystup& v) { return writers::ExportWmfFile(v, strana, soubor); });
}

TSestError TOperaceSestavy::ExportWmf(const QString& soubor) {
    return Export([&](const TSestVystup& v) {
        return writers::ExportWmf(v, soubor, writers::NastaveniExportu(s_));
    });
}

TSestError TOperaceSestavy::ExportHtmlStream(int strana, QIODevice& proud,
                                             const QString& zakladObrazku) {
    return Export([&](const TSestVystup& v) {
        return writers::ExportHtmlStream(v, strana, proud, zakladObrazku);
    });
}

TSestError TOperaceSestavy::ExportHtmlFile(int strana, const QString& soubor) {
    return Export([&](const TSestVystup& v) { return writers::ExportHtmlFile(v, strana, soubor); });
}

TSestError TOperaceSestavy::ExportHtml(const QString& soubor) {
    return Export([&](const TSestVystup& v) {
        return writers::ExportHtml(v, soubor, writers::NastaveniExportu(s_));
    });
}

TSestError TOperaceSestavy::ExportRtfStream(QIODevice& proud) {
    return Export([&](const TSestVystup& v) {
        return writers::ExportRtfStream(v, writers::NastaveniExportu(s_), proud);
    });
}

TSestError TOperaceSestavy::ExportRtf(const QString& soubor) {
    return Export([&](const TSestVystup& v) {
        return writers::ExportRtf(v, writers::NastaveniExportu(s_), soubor);
    });
}

TSestError TOperaceSestavy::ExportPdf(const QString& soubor) {
    return Export([&](const TSestVystup& v) {
        return writers::ExportPdf(v, writers::NastaveniExportu(s_), soubor);
    });
}

TSestError TOperaceSestavy::ExportSvg(const QString& soubor) {
    return Export([&](const TSestVystup& v) {
        return writers::ExportSvg(v, writers::NastaveniExportu(s_), soubor);
    });
}

// The result starts at 1, so it stays "closed" when tisk_.Nahled does not run the callback;
// otherwise it is the window's Vysledek.
TSestError TOperaceSestavy::Preview(const TUmisteni& umisteni) {
    vysledekNahledu_ = 1;
    return tisk_.Nahled(Informace, [&](TSestVystup& vystup) {
        TFormSestP okno(*this, vystup, umisteni);
        Spust(okno);
        vysledekNahledu_ = okno.Vysledek();
    });
}

// Both template saves are left entirely to the report.
TSestError TOperaceSestavy::SaveTemplate() {
    return s_.SaveTemplate();
}

TSestError TOperaceSestavy::SaveTemplateAs() {
    return s_.SaveTemplateAs();
}

} // namespace arvelo::report
