#pragma once

#include <QList>
#include <QString>
#include <memory>

class QPrinter;

namespace arvelo::report {

// One print queue as the printer list shows it.
struct TInfoTiskarny {
    QString nazev;
    QString typ;  // make and model (driver)
    QString port; // where the queue sends its jobs
};

// The system's printers behind an interface, so that tests supply a list of their own and a
// machine without printers is one more case instead of a crash.
class TTiskarny {
public:
    virtual ~TTiskarny() = default;
    // The installed printers in the system's order.
    virtual QList<TInfoTiskarny> Seznam() const = 0;
    // Position of the system's default printer, -1 when there is none.
    virtual int Vychozi() const = 0;
    // A printer set up for the queue at the position; nothing outside the list.
    virtual std::unique_ptr<QPrinter> Tiskarna(int index) const = 0;

    int Pocet() const { return static_cast<int>(Seznam().size()); }
    // Position of a queue by its name (letter case ignored), -1 when absent.
    int Najdi(const QString& nazev) const;
};

// The CUPS queues through Qt PrintSupport.
class TSystemoveTiskarny final : public TTiskarny {
public:
    QList<TInfoTiskarny> Seznam() const override;
    int Vychozi() const override;
    std::unique_ptr<QPrinter> Tiskarna(int index) const override;
};

} // namespace arvelo::report
