/*
 * Renders report pages through TQtCanvas and QPainter into vector files. ExportPdf draws the whole
 * page range into one PDF, ExportSvgFile draws one page into one SVG, and ExportSvg calls
 * ExportSvgFile for each page of the range. Both writers draw into io::SafeFile and call commit
 * only after the painter has ended cleanly; every early return skips the commit.
 */
#include "report/writers/pdf_svg.h"

#include "io/safe_file.h"
#include "report/render/kolbra_canvas.h"
#include "report/render/vystup.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>

namespace arvelo::report::writers {

TSestError ExportPdf(const TSestVystup& vystup, const TNastaveniExportu& nastaveni,
                     const QString& soubor) {
    const TRozsahStran rozsah = RozsahStran(vystup);
    // An empty page range gives seNotDone before any file is opened.
    if (rozsah.Prazdny())
        return TSestError::seNotDone;
    const TPageSetup& st = nastaveni.stranka;
    io::SafeFile docasny(soubor);
    if (!docasny.open())
        return TSestError::seWriteOutput;
    {
        QPdfWriter pdf(docasny.device());
        pdf.setTitle(nastaveni.popis);
        pdf.setCreator(QStringLiteral("Arvelo"));
        constexpr int kRozliseni = 600;
        pdf.setResolution(kRozliseni);
        // Page sizes are in hundredths of an inch, so a width of 827 gives an 8.27 in page. The
        // PDF page has no margins; the report's margins are applied as drawing offsets.
        const QPageSize papir(QSizeF(st.SirkaStranky() / 100.0, st.VyskaStranky() / 100.0),
                              QPageSize::Inch, QString(), QPageSize::ExactMatch);
        pdf.setPageLayout(QPageLayout(papir, QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
        QPainter painter;
        if (!painter.begin(&pdf))
            return TSestError::seWriteOutput;
        TQtCanvas canvas(painter, 100);
        // 600 device dots per inch over 100 units per inch gives 6 dots per unit.
        const double m = kRozliseni / 100.0;
        for (int s = rozsah.od; s <= rozsah.po; ++s) {
            // Cancellation is checked before each page; the painter is ended and the file is not
            // committed.
            if (nastaveni.Preruseno()) {
                painter.end();
                return TSestError::seCancelled;
            }
            // The writer starts with one page, so a new page is added only before the second and
            // later pages.
            if (s > rozsah.od)
                pdf.newPage();
            vystup.KresliStranu(canvas, s, m, m, st.levyOkraj, st.horniOkraj);
        }
        if (!painter.end())
            return TSestError::seWriteOutput;
    }
    return docasny.commit() ? TSestError::seOK : TSestError::seWriteOutput;
}

TSestError ExportSvgFile(const TSestVystup& vystup, int index, const TNastaveniExportu& nastaveni,
                         const QString& soubor) {
    if (index < 0 || index >= vystup.PocetStran())
        return TSestError::seWriteOutput;
    const TPageSetup& st = nastaveni.stranka;
    // Six SVG units per page unit, matching the resolution of 600 set below.
    constexpr int m = 6;
    io::SafeFile docasny(soubor);
    if (!docasny.open())
        return TSestError::seWriteOutput;
    {
        QSvgGenerator svg;
        svg.setOutputDevice(docasny.device());
        svg.setResolution(600);
        svg.setSize(QSize(st.SirkaStranky() * m, st.VyskaStranky() * m));
        svg.setViewBox(QRect(0, 0, st.SirkaStranky() * m, st.VyskaStranky() * m));
        svg.setTitle(nastaveni.popis);
        QPainter painter;
        if (!painter.begin(&svg))
            return TSestError::seWriteOutput;
        // The page is filled white first, so the SVG has a page background rather than a
        // transparent one.
        painter.fillRect(QRect(0, 0, st.SirkaStranky() * m, st.VyskaStranky() * m), Qt::white);
        TQtCanvas canvas(painter, 100);
        vystup.KresliStranu(canvas, index, m, m, st.levyOkraj, st.horniOkraj);
        if (!painter.end())
            return TSestError::seWriteOutput;
    }
    return docasny.commit() ? TSestError::seOK : TSestError::seWriteOutput;
}

TSestError ExportSvg(const TSestVystup& vystup, const TNastaveniExportu& nastaveni,
                     const QString& soubor) {
    const TRozsahStran rozsah = RozsahStran(vystup);
    if (rozsah.Prazdny())
        return TSestError::seNotDone;
    TSestError vysledek = TSestError::seOK;
    // Each page goes to its own file, named by JmenoStrany from s + 1. A failed page doesn't stop
    // the others, and the last error is returned.
    for (int s = rozsah.od; s <= rozsah.po; ++s) {
        if (nastaveni.Preruseno())
            return TSestError::seCancelled;
        const TSestError r =
            ExportSvgFile(vystup, s, nastaveni, JmenoStrany(soubor, s + 1, QStringLiteral(".svg")));
        if (r != TSestError::seOK)
            vysledek = r;
    }
    return vysledek;
}

} // namespace arvelo::report::writers
