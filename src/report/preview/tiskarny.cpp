/*
 * Lists the system's print queues through Qt's QPrinterInfo, finds a queue by name and builds a
 * QPrinter for a position. Positions index the list that availablePrinters returns, so Vychozi and
 * Tiskarna agree only while that list stays the same between calls.
 */
#include "report/preview/tiskarny.h"

#include <QPrinter>
#include <QPrinterInfo>

namespace arvelo::report {

int TTiskarny::Najdi(const QString& nazev) const {
    const QList<TInfoTiskarny> seznam = Seznam();
    for (int i = 0; i < seznam.size(); ++i)
        if (seznam[i].nazev.compare(nazev, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QList<TInfoTiskarny> TSystemoveTiskarny::Seznam() const {
    QList<TInfoTiskarny> seznam;
    for (const QPrinterInfo& p : QPrinterInfo::availablePrinters())
        seznam.append({p.printerName(), p.makeAndModel(), p.location()});
    return seznam;
}

int TSystemoveTiskarny::Vychozi() const {
    const QString nazev = QPrinterInfo::defaultPrinterName();
    // An empty default name means there is no default printer; a name that is not in the list also
    // gives -1, through Najdi.
    return nazev.isEmpty() ? -1 : Najdi(nazev);
}

std::unique_ptr<QPrinter> TSystemoveTiskarny::Tiskarna(int index) const {
    const QList<QPrinterInfo> seznam = QPrinterInfo::availablePrinters();
    if (index < 0 || index >= seznam.size())
        return nullptr;
    return std::make_unique<QPrinter>(seznam[index], QPrinter::HighResolution);
}

} // namespace arvelo::report
