#pragma once

#include "host/currency.h"

#include <QString>
#include <vector>

namespace arvelo::host {
class TBFTable;
}

namespace arvelo::documents {

// One row of a document's VAT breakdown.
struct TDPHPovaha {
    Currency Sazba; // percent
    Currency Zaklad;
    Currency DPH;
    Currency Celkem; // Zaklad + DPH
    Currency ValutyZaklad;
    Currency ValutyDPH;
    Currency ValutyCelkem; // ValutyZaklad + ValutyDPH
    int Povaha = 0;        // the host's VAT nature; the row number for rows 0-2
};

// Register kinds of the breakdown, as the lookup hands them over.
namespace druh_ceny {
inline constexpr int VydanaFaktura = 0;
inline constexpr int PrijataFaktura = 1;
inline constexpr int Sklad = 2;
inline constexpr int Pokladna = 4;
inline constexpr int Banka = 5;
inline constexpr int Interni = 6;
inline constexpr int Pohledavka = 7;
inline constexpr int Zavazek = 8;
} // namespace druh_ceny

// The host field names of one breakdown row.
struct TPoleRadkuDPH {
    QString sazba; // empty for row 0, which has no rate, VAT or foreign VAT
    QString zaklad;
    QString dph;
    QString valutyZaklad;
    QString valutyDPH;
};
TPoleRadkuDPH PoleRadkuDPH(int radek, int druh);

// Reads the VAT breakdown and currency of the current record of an open
// document header. Amounts are exact: the host keeps them as ten-thousandths.
class TMoneyPriceBoxReader {
public:
    // multiRate: the agenda keeps VAT periods, so rows 3-6 exist and rows 1
    // and 2 are placed by their stored order.
    explicit TMoneyPriceBoxReader(bool multiRate) : m_multiRate(multiRate) {}

    // The table must be open with a current record. Throws host::HostError
    // when the table lacks a field the kind needs.
    void Read(const host::TBFTable& table, int kind);

    const std::vector<TDPHPovaha>& Rows() const { return m_rows; }
    bool MultiRate() const { return m_multiRate; }

    Currency ZakladCelkem() const { return m_zaklad; }
    Currency DPHCelkem() const { return m_dph; }
    Currency CelkemSDPH() const { return m_celkem; }
    Currency ValutyZakladCelkem() const { return m_valutyZaklad; }
    Currency ValutyDPHCelkem() const { return m_valutyDPH; }
    Currency ValutyCelkemSDPH() const { return m_valutyCelkem; }
    QString Mena() const { return m_mena; }
    int PocetJedn() const { return m_pocetJedn; }
    Currency Kurs() const { return m_kurs; }

private:
    void Clear();
    void ReadCurrency();
    void ReadRow(int n, bool poradiDleUlozeni);

    bool m_multiRate;
    const host::TBFTable* m_table = nullptr;
    int m_kind = 0;
    std::vector<TDPHPovaha> m_rows;
    Currency m_zaklad, m_dph, m_celkem, m_valutyZaklad, m_valutyDPH, m_valutyCelkem;
    QString m_mena;
    int m_pocetJedn = 1;
    Currency m_kurs = Currency::fromUnits(1);
};

} // namespace arvelo::documents
