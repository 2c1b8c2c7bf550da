/*
 * Sends a finished report output to a QPrinter. It recognises text-only drivers by name and draws
 * a range of pages graphically. When the printer page is not one-to-one with the template page,
 * the caller's options callback chooses how each page is split over several sheets. Drawing goes
 * straight through a QPainter on the printer via TQtCanvas, with one painter session for each
 * repeat of the job.
 */
#include "report/render/tisk.h"

#include "report/render/kolbra_canvas.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPrinter>
#include <QThread>
#include <algorithm>

namespace arvelo::report {

// The driver name is trimmed and compared without regard to case against a fixed set of names.
bool JeTextovaTiskarna(const QString& ovladac) {
    const QString d = ovladac.trimmed();
    return d.compare(QStringLiteral("Generic / Text Only"), Qt::CaseInsensitive) == 0 ||
           d.compare(QStringLiteral("Obecná nebo jen textová"), Qt::CaseInsensitive) == 0 ||
           // The CUPS name of the same driver.
           d.compare(QStringLiteral("Generic Text-Only Printer"), Qt::CaseInsensitive) == 0;
}

TSestError TiskniGraficky(const TSestVystup& vystup, const TPageSetup& stranka, QPrinter& printer,
                          const TParametryTisku& parametry) {
    // Painting on a printer is done only on the application's thread. Without an application, or
    // on another thread, nothing prints and the result is seNotDone.
    if (QCoreApplication::instance() == nullptr ||
        QThread::currentThread() != QCoreApplication::instance()->thread())
        return TSestError::seNotDone;
    // The range is clamped: pages 0..50 of a 12-page output print as 1..12. An empty output, or a
    // range starting past the end, prints nothing and still returns seOK.
    const int prvni = std::max(1, parametry.prvniStrana);
    const int posledni = std::min(parametry.posledniStrana, vystup.PocetStran());
    if (vystup.PocetStran() == 0 || prvni > posledni)
        return TSestError::seOK;

    // The template's orientation is forced onto the printer unless the template allows it to
    // change.
    if (!stranka.zmenitelnaOrientace)
        printer.setPageOrientation(stranka.nasirko ? QPageLayout::Landscape
                                                   : QPageLayout::Portrait);
    const double dpiX = printer.logicalDpiX();
    const double dpiY = printer.logicalDpiY();
    // Scales report units to printer pixels at 100 units per inch; for example, at 600 dpi sx is
    // 6.
    const double sx = dpiX / 100.0;
    const double sy = dpiY / 100.0;
    const QRect cela = printer.pageLayout().fullRectPixels(printer.resolution());
    const QRect tisknutelna = printer.pageLayout().paintRectPixels(printer.resolution());
    // This is the offset of the printable area from the paper edge, in report units. Subtracting
    // it from the margins measures the origin from where the printer can draw: a margin of 50 with
    // an offset of 25 gives an origin of 25.
    const int posunX = static_cast<int>((tisknutelna.left() - cela.left()) / sx);
    const int posunY = static_cast<int>((tisknutelna.top() - cela.top()) / sy);
    int tiskarnaSirka = static_cast<int>(cela.width() / sx);
    int tiskarnaVyska = static_cast<int>(cela.height() / sy);
    const int originX = stranka.levyOkraj - posunX;
    const int originY = stranka.horniOkraj - posunY;

    TListyTisku listy;
    int listSirka = tiskarnaSirka;
    int listVyska = tiskarnaVyska;
    if (!TiskJednaKuJedne(tiskarnaSirka, tiskarnaVyska, stranka.SirkaStranky(),
                          stranka.VyskaStranky())) {
        // Without the options callback, or when it returns nothing, the job is cancelled before
        // anything is sent.
        if (!parametry.moznostiTisku)
            return TSestError::seCancelled;
        const auto volba = parametry.moznostiTisku(stranka.SirkaStranky(), stranka.VyskaStranky(),
                                                   tiskarnaSirka, tiskarnaVyska);
        if (!volba)
            return TSestError::seCancelled;
        listy = *volba;
        // The window may have turned the printer's page ("Otočit médium v tiskárně").
        const QRect otocena = printer.pageLayout().fullRectPixels(printer.resolution());
        tiskarnaSirka = static_cast<int>(otocena.width() / sx);
        tiskarnaVyska = static_cast<int>(otocena.height() / sy);
        // Each sheet carries the printer page minus the template margins, at least 1 unit, so the
        // step between tiles never becomes zero.
        listSirka = std::max(1, tiskarnaSirka - stranka.levyOkraj - stranka.pravyOkraj);
        listVyska = std::max(1, tiskarnaVyska - stranka.horniOkraj - stranka.dolniOkraj);
    }

    const int kopie = std::max(1, parametry.kopie);
    printer.setCopyCount(kopie);
    // A driver that ignores the copies gets the whole job that many times.
    const int opakovani = printer.copyCount() == 1 ? kopie : 1;
    printer.setDocName(parametry.popis);
    const double zoom = listy.zoom / 100.0;
    for (int k = 0; k < opakovani; ++k) {
        QPainter painter;
        // A new painter is used for each pass, and begin starts a job on the printer. If begin
        // fails, the result is seWriteOutput.
        if (!painter.begin(&printer))
            return TSestError::seWriteOutput;
        TQtCanvas canvas(painter, 100);
        bool prvniList = true;
        for (int i = prvni; i <= posledni; ++i) {
            for (int radek = 0; radek < listy.dolu; ++radek) {
                for (int sloupec = 0; sloupec < listy.napric; ++sloupec) {
                    // The check runs before every sheet, and abort discards the job in progress.
                    if (parametry.prerusit && parametry.prerusit()) {
                        printer.abort();
                        return TSestError::seCancelled;
                    }
                    // newPage is called only between sheets, because begin already opened the
                    // first one.
                    if (!prvniList)
                        printer.newPage();
                    prvniList = false;
                    // The page is drawn straight onto the printer at its resolution and the
                    // zoom: the same elements, order and positions as its metafile, without
                    // a recording in between.
                    const double x = originX - sloupec * listSirka;
                    const double y = originY - radek * listVyska;
                    // Pages are counted from 1 here and from 0 by KresliStranu.
                    vystup.KresliStranu(canvas, i - 1, sx * zoom, sy * zoom, x / zoom, y / zoom);
                }
            }
        }
        painter.end();
    }
    return TSestError::seOK;
}

} // namespace arvelo::report
