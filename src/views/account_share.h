#pragma once

#include "host/currency.h"

#include <QDialog>
#include <QString>

class QLocale;

namespace arvelo::app {
class THlavniData;
}

namespace arvelo::views {

class TDalsiPohledy;

// What the account share looks at: one report line and its group.
struct TPodilUctuVstup {
    QString Ucet;
    QString Nazev;
    int TypUctu = 1; // 1 costs, 2 revenues
    Currency Obrat;
    QString Zkratka;      // the group's
    QString NazevSkupiny; // the group's
    Currency G;           // the group's costs or revenues (turnover)
    Currency T;           // the report's costs or revenues (turnover)
    int druh = -1;        // the grouping, -1 when the report is not split
};

// The texts and shares of the account share.
struct TPodilUctuTexty {
    QString titulek;
    QStringList popisky; // the summary's captions, two or three rows
    QStringList castky;  // their amounts
    Currency s1;         // share of the group's costs or revenues
    Currency s2;         // share of all groups'
    QString veta;
    QString levyPopisek;
    QString pravyPopisek;
};
TPodilUctuTexty SpocitatPodilUctu(const TPodilUctuVstup& v, const QLocale& locale);

// The account share from the current lines of mtSestava and mtSkupiny.
TPodilUctuVstup VstupPodiluUctu(const app::THlavniData& data, int druh);

// "Podíl v %": what part of the group's costs or revenues the line makes and
// what part of all groups', as two gauges; "Detail účtu" opens the account
// card of an account line.
class TfrmDetailUctu final : public QDialog {
    Q_OBJECT
public:
    TfrmDetailUctu(app::THlavniData& data, TDalsiPohledy& pohledy, const TPodilUctuVstup& vstup,
                   QWidget* parent = nullptr);

    void DetailUctu();

protected:
    void changeEvent(QEvent* event) override;

private:
    app::THlavniData& m_data;
    TDalsiPohledy& m_pohledy;
    TPodilUctuVstup m_vstup;
};

} // namespace arvelo::views
