/*
 * Maps each VAT breakdown row and register kind to host field names, then reads a document
 * header's current record into breakdown rows and running totals. Read resets the state and reads
 * the currency fields. It then reads row 0, rows 3-6 when the agenda is multi-rate, and rows 1 and
 * 2 last. This order means the stored positions of rows 1 and 2 index into a list that already
 * holds the other rows. Every helper reads through the table pointer that Read stores first.
 */
#include "documents/vat_reader.h"

#include "host/host_table.h"

namespace arvelo::documents {

namespace {
// Fills %1 with the row number: ("ValutyZak%1", 3) gives "ValutyZak3".
QString cislovane(const char* vzor, int n) {
    return QString::fromLatin1(vzor).arg(n);
}
} // namespace

// Invoices name every row SazbaDPH<n>, Zaklad_<n> and DPH_<n>. Other non-stock registers use fixed
// names for rows 1 and 2 and SazbaDPH_<n> from row 3, so (2, Pokladna) gives ZSazba, ZaklZS and
// DPHZS. The foreign-currency names follow one pattern for every kind.
TPoleRadkuDPH PoleRadkuDPH(int n, int druh) {
    const bool faktura = druh == druh_ceny::VydanaFaktura || druh == druh_ceny::PrijataFaktura;
    const bool sklad = druh == druh_ceny::Sklad;
    TPoleRadkuDPH p;
    p.valutyZaklad = cislovane("ValutyZak%1", n);
    // Row 0 leaves sazba, dph and valutyDPH empty; ReadRow never looks them up for it.
    if (n == 0) {
        p.zaklad = faktura ? QStringLiteral("Zaklad_0")
                   : sklad ? QStringLiteral("Zaklad0")
                           : QStringLiteral("Zakl0");
        return p;
    }
    p.valutyDPH = cislovane("ValutyDPH%1", n);
    if (faktura || (sklad && n >= 3)) {
        p.sazba = cislovane("SazbaDPH%1", n);
        p.zaklad = cislovane("Zaklad_%1", n);
        p.dph = cislovane("DPH_%1", n);
    } else if (sklad) {
        // The stock register keeps the names of its first two rates from the
        // days of the 5 % and 22 % rates.
        p.sazba = cislovane("SazbaDPH%1", n);
        p.zaklad = n == 1 ? QStringLiteral("Zaklad5") : QStringLiteral("Zaklad22");
        p.dph = n == 1 ? QStringLiteral("DPH5") : QStringLiteral("DPH22");
    } else if (n <= 2) {
        p.sazba = n == 1 ? QStringLiteral("SSazba") : QStringLiteral("ZSazba");
        p.zaklad = n == 1 ? QStringLiteral("ZaklSS") : QStringLiteral("ZaklZS");
        p.dph = n == 1 ? QStringLiteral("DPHSS") : QStringLiteral("DPHZS");
    } else {
        p.sazba = cislovane("SazbaDPH_%1", n);
        p.zaklad = cislovane("Zaklad_%1", n);
        p.dph = cislovane("DPH_%1", n);
    }
    return p;
}

void TMoneyPriceBoxReader::Read(const host::TBFTable& table, int kind) {
    m_table = &table;
    m_kind = kind;
    // Clearing first means a reader reused for another record never carries over rows or totals.
    Clear();
    ReadCurrency();
    ReadRow(0, false);
    if (m_multiRate) {
        for (int n = 3; n <= 6; ++n) {
            ReadRow(n, false);
        }
    }
    ReadRow(1, m_multiRate);
    ReadRow(2, m_multiRate);
}

void TMoneyPriceBoxReader::Clear() {
    m_rows.clear();
    m_zaklad = m_dph = m_celkem = Currency();
    m_valutyZaklad = m_valutyDPH = m_valutyCelkem = Currency();
    m_mena.clear();
    m_pocetJedn = 1;
    m_kurs = Currency::fromUnits(1);
}

void TMoneyPriceBoxReader::ReadCurrency() {
    m_mena = m_table->Value(QStringLiteral("Mena")).toString();
    m_pocetJedn = int(m_table->Value(QStringLiteral("PocetJedn")).toInt());
    m_kurs = m_table->Value(QStringLiteral("Kurs")).toCurrency();
}

void TMoneyPriceBoxReader::ReadRow(int n, bool poradiDleUlozeni) {
    const TPoleRadkuDPH pole = PoleRadkuDPH(n, m_kind);
    TDPHPovaha r;
    if (n != 0) {
        r.Sazba = m_table->Value(pole.sazba).toCurrency();
        // A zero rate marks an unused row: it gets no entry and adds nothing to the totals. Row 0
        // is never skipped.
        if (r.Sazba.isZero()) {
            return;
        }
        r.DPH = m_table->Value(pole.dph).toCurrency();
        r.ValutyDPH = m_table->Value(pole.valutyDPH).toCurrency();
    }
    // Rows 0-2 take their row number as nature; only rows 3-6 store one.
    r.Povaha = n >= 3 ? int(m_table->Value(cislovane("PovahDPH_%1", n)).toInt()) : n;
    r.Zaklad = m_table->Value(pole.zaklad).toCurrency();
    r.ValutyZaklad = m_table->Value(pole.valutyZaklad).toCurrency();
    r.Celkem = r.Zaklad + r.DPH;
    r.ValutyCelkem = r.ValutyZaklad + r.ValutyDPH;

    // Example: rows 0 and 3 are in (size 2) and PorDPH_1 is 1, so row 1 goes to index 1, giving 0,
    // 1, 3; p equal to the size appends. Since p is at least 1, row 0 stays first.
    auto kam = m_rows.end();
    if (poradiDleUlozeni) {
        // A stored position below 1 (0 means "not placed", a negative one is
        // damage) or beyond the list appends, never an insert out of range.
        const auto p = m_table->Value(cislovane("PorDPH_%1", n)).toInt();
        if (p >= 1 && p <= std::int64_t(m_rows.size())) {
            kam = m_rows.begin() + p;
        }
    }
    m_rows.insert(kam, r);

    // The totals sum the kept rows; a sum past the range throws CurrencyOverflow.
    m_zaklad += r.Zaklad;
    m_dph += r.DPH;
    m_celkem += r.Celkem;
    m_valutyZaklad += r.ValutyZaklad;
    m_valutyDPH += r.ValutyDPH;
    m_valutyCelkem += r.ValutyCelkem;
}

} // namespace arvelo::documents
