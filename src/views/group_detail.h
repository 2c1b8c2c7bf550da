#pragma once

#include "host/currency.h"
#include "views/other_views.h"

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QStackedWidget;

namespace arvelo::app {
class SystemFormats;
class THlavniData;
} // namespace arvelo::app
namespace arvelo::ui {
class TRarBar;
}

namespace arvelo::views {

// The register page of the group detail.
enum class TStrankaRegistru { Prazdna, Zakazka, Poznamka };

// The words of the group detail for a grouping (0-8): genitive singular (A),
// genitive plural (B), dative plural (C), accusative singular (D); and the
// register of the group codes in the year folder with its page.
struct TTvaryDetailu {
    QString A;
    QString B;
    QString C;
    QString D;
    QString registr; // "ZAKAZKY", "SZSTRED", "SZCINN"; empty for the other groupings
    TStrankaRegistru stranka = TStrankaRegistru::Prazdna;
};
TTvaryDetailu TvaryDetailu(int druh);

// A share in per cent with four decimals: castka / (celkem / 100), 0 when the
// total is 0.
Currency Podil(Currency castka, Currency celkem);
// The share as the labels show it: "# ### ### ##0.00", trimmed, then "%".
QString TextPodilu(Currency podil, const QLocale& locale);
// The whole part of a share for a gauge (truncated toward zero).
int ProgressPodilu(Currency podil);

// The group's shares of the report totals. The profit share exists only for
// a profit of a profitable report.
struct TPodilySkupiny {
    Currency naklady;
    Currency vynosy;
    Currency zisk;
    bool sZiskem = false;
};
TPodilySkupiny SpocitatPodily(const TDetailSkupiny& d);

// The register record of a group code, as the page shows it (dates in the
// short date format, "ano"/"ne", the order state as words).
struct TRegistrSkupiny {
    bool nalezen = false;
    QString CObjednavk, StavZak, DruhZak, OdpOs, DatPlZah, DatZah, DatPlPred, DatPred, Zaruka,
        ZarukaDo, Hodnoceni, Pozn;
};
// "P" "plánovaná", "S" "zahájená", "K" "předaná", "Z" "uzavřená"; anything else empty.
QString TextStavuZakazky(const QString& stav);

// Reads the code's record from the register (index "Zkrat", the exact code
// without regard to letter case). False, with the message in *chyba, when the
// table cannot be opened or indexed; a code that is not there is not an error
// (nalezen false). The table is closed on every path.
bool NacistRegistr(const QString& adresarRoku, const QString& registr, const QString& zkratka,
                   const app::SystemFormats& formaty, TRegistrSkupiny& zaznam, QString* chyba);

// "Detail": one group's figures, its shares of the report totals as three
// gauges, a sentence, and the register page of an order, cost centre or activity.
class TfrmDetailTabulky final : public QDialog {
    Q_OBJECT
public:
    TfrmDetailTabulky(app::THlavniData& data, const TDetailSkupiny& detail, int druh,
                      QWidget* parent = nullptr);

    // The register page filled from the register (when the grouping has
    // one); false with the error shown when the register cannot be used.
    bool NacistStrankuRegistru();

    const TPodilySkupiny& Podily() const { return m_podily; }

protected:
    void changeEvent(QEvent* event) override;

private:
    QLabel* popisek(const QString& jmeno, QWidget* rodic, const QString& text = {});
    QWidget* vytvoritStrankuZakazky();
    QWidget* vytvoritStrankuPoznamky();

    app::THlavniData& m_data;
    TDetailSkupiny m_detail;
    TTvaryDetailu m_tvary;
    TPodilySkupiny m_podily;

    QStackedWidget* m_stranky;
    QPlainTextEdit* m_memPoznamkaZakazky = nullptr;
    QPlainTextEdit* m_memPoznamka = nullptr;
};

// The group detail from the result window or the group table: filled, the
// register read, shown modally; nothing is shown when the register fails.
void ZobrazitDetailSkupiny(app::THlavniData& data, const TDetailSkupiny& detail, int druh,
                           QWidget* parent = nullptr);

// The gauge colours of the group detail and the account share.
enum class TDruhSloupce { Naklady, Vynosy, Zisk };
void NastavitBarvySloupce(ui::TRarBar& sloupec, TDruhSloupce druh);

} // namespace arvelo::views
