#pragma once

#include "report/render/vystup.h"
#include "report/run/beh.h"

#include <QRect>
#include <QString>
#include <functional>
#include <optional>

class QDialog;
class QIODevice;
class QPrinter;

namespace arvelo::report {

class TSestava;
class TTiskarny;

// Where a preview or designer window opens.
struct TUmisteni {
    QRect obdelnik;         // empty: the default placement
    int zoom = 100;         // preview only
    bool maximalni = true;  // window state
    bool zNavrhare = false; // the preview offers "Oprava předlohy..." (opened from the designer)
};

// The template designer, implemented where it is built; without one Edit says so.
class TNavrhar {
public:
    virtual ~TNavrhar() = default;
    // 3 when the designer was closed, 8 when it could not be opened.
    virtual TSestError Edit(TSestava& sestava, const TUmisteni& umisteni) = 0;
};

// The operations a host calls on a report: print, preview, export, edit and save. They only
// choose and connect the run, the writers, the printers, the preview and the designer; the
// report itself knows none of them.
class TOperaceSestavy {
public:
    TOperaceSestavy(TSestava& sestava, const TTiskarny& tiskarny);
    ~TOperaceSestavy();
    TOperaceSestavy(const TOperaceSestavy&) = delete;
    TOperaceSestavy& operator=(const TOperaceSestavy&) = delete;

    // --- what the host connects ------------------------------------------------------------
    // The information window of runs ("Přerušit"); none runs silently.
    TInformace* Informace = nullptr;
    TNavrhar* Navrhar = nullptr;
    // Shows the program's help on a topic (the page name, "sestavy.htm" for the designer);
    // empty: the engine's windows offer no help.
    std::function<void(const QString& tema)> Napoveda;
    // Shows a modal window of the engine (preview, print dialog, print options); true when it
    // was confirmed. Empty: the window's own exec().
    std::function<bool(QDialog&)> SpustitOkno;
    // The print options window for a printer page smaller than the paper; empty: the engine's
    // window through SpustitOkno.
    std::function<std::optional<TListyTisku>(int papirSirka, int papirVyska, int tiskarnaSirka,
                                             int tiskarnaVyska)>
        MoznostiTisku;
    // The application's current printer (the preview prints on it); -1 for the default.
    int AktualniTiskarna = -1;

    TSestava& Sestava() { return s_; }
    const TTiskarny& Tiskarny() const { return tiskarny_; }
    TSestVystup& Vystup() { return tisk_.Vystup(); }
    bool Bezi() const { return tisk_.Bezi(); }

    // --- designer ----------------------------------------------------------------------------
    TSestError Edit(const TUmisteni& umisteni = {});

    // --- printing ----------------------------------------------------------------------------
    // 2 with "V systému není nainstalovaná žádná tiskárna." when there is no printer, else
    // Print on the current printer.
    TSestError PrintDefault();
    TSestError Print(int tiskarna);
    // With a file the printer's output goes there (the port of a text-only printer, the PDF
    // of a graphic one) instead of the queue.
    TSestError PrintToFile(int tiskarna, const QString& soubor);

    // --- exports (each runs the report first) -------------------------------------------------
    TSestError ExportTextStream(QIODevice& proud);
    TSestError ExportText(const QString& soubor);
    TSestError ExportEmfStream(int strana, QIODevice& proud);
    TSestError ExportEmfFile(int strana, const QString& soubor);
    TSestError ExportEmf(const QString& soubor); // one file per page, "<n>.emf"
    TSestError ExportWmfStream(int strana, QIODevice& proud);
    TSestError ExportWmfFile(int strana, const QString& soubor);
    TSestError ExportWmf(const QString& soubor); // "<n>.wmf"
    TSestError ExportHtmlStream(int strana, QIODevice& proud, const QString& zakladObrazku);
    TSestError ExportHtmlFile(int strana, const QString& soubor);
    TSestError ExportHtml(const QString& soubor); // "<n>.html"
    TSestError ExportRtfStream(QIODevice& proud);
    TSestError ExportRtf(const QString& soubor);
    TSestError ExportPdf(const QString& soubor);
    TSestError ExportSvg(const QString& soubor); // "<n>.svg"

    // --- preview -----------------------------------------------------------------------------
    // The result code of the run; the window's own result (1 closed, 0 back to the designer)
    // is VysledekNahledu.
    TSestError Preview(const TUmisteni& umisteni = {});
    int VysledekNahledu() const { return vysledekNahledu_; }

    // --- template ----------------------------------------------------------------------------
    TSestError SaveTemplate();
    TSestError SaveTemplateAs();

    // --- used by the preview window ----------------------------------------------------------
    // The printer the position names, or the current one for a position outside the list.
    int PlatnaTiskarna(int tiskarna) const;
    bool Spust(QDialog& okno);
    // Sends pages of an output that already ran to a printer (text-only or graphic).
    TSestError TiskniVystup(TSestVystup& vystup, QPrinter& printer, int prvni, int posledni,
                            int kopie);
    void Varovani(const QString& text) const;

private:
    // Runs the report and hands the output to a writer; AfterPrint, OnError as for printing.
    TSestError Export(const std::function<TSestError(const TSestVystup&)>& zapis);

    TSestava& s_;
    const TTiskarny& tiskarny_;
    TTiskSestavy tisk_;
    int vysledekNahledu_ = 1;
};

} // namespace arvelo::report
