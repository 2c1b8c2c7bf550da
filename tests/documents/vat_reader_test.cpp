/*
 * Tests how TMoneyPriceBoxReader turns one document header record into VAT rows and totals, for
 * every register kind and for two-rate and multi-rate agendas. The fixture's zapsat creates the
 * register's table, writes a single record with key 1, posts it and seeks back to it, so Read is
 * always called with the cursor on that record. PoleRadkuDPH gives the field names of row n for a
 * kind. radek fills those fields with values that differ for each row. Rows() and the totals are
 * then compared with those values.
 */
#include "document_fixture.h"
#include "documents/vat_reader.h"
#include "host/host_table.h"

#include <gtest/gtest.h>

using namespace arvelo;
using namespace arvelo::documents;
using test::kc;

namespace {

// The header tables of every kind the lookup hands over.
struct Druh {
    // Kind code, passed both to PoleRadkuDPH and to Read.
    int druh;
    // Table name; appended to agenda.rok() to form the path the table is opened under.
    const char* tabulka;
    // Key field: set to 1 on the record and used as the index for the seek back to it.
    const char* klic;
};
// One entry for each of the eight kinds; only the store documents use a key field other than
// Cislo.
const Druh kDruhy[] = {
    {druh_ceny::VydanaFaktura, "VFAKTURY", "Cislo"},
    {druh_ceny::PrijataFaktura, "PFAKTURY", "Cislo"},
    {druh_ceny::Sklad, "SKSEZDOK", "CDokladu"},
    {druh_ceny::Pokladna, "POKLKNIH", "Cislo"},
    {druh_ceny::Banka, "BANKKNIH", "Cislo"},
    {druh_ceny::Interni, "INTDOKL", "Cislo"},
    {druh_ceny::Pohledavka, "KNIHPOHL", "Cislo"},
    {druh_ceny::Zavazek, "KNIHZAV", "Cislo"},
};

class VatReader : public ::testing::Test {
protected:
    // Creates each register's table before zapsat opens it.
    test::DokladovaAgenda agenda;
    // One table object shared by every pass of a test; the looping tests close it after each read
    // so it can be opened on the next table.
    std::unique_ptr<host::TBFTable> tabulka = host::TBFTable::create();

    // Opens the only record of the table, written field by field.
    void zapsat(const Druh& d, const std::vector<std::pair<QString, host::Variant>>& pole) {
        // The table must exist before Open, so it is created first.
        agenda.vytvorit(d.tabulka);
        ASSERT_EQ(tabulka->Open(agenda.rok() + QString::fromLatin1(d.tabulka)), host::result::Ok);
        tabulka->Append();
        // Key 1 is what the Seek at the end of this method looks for.
        tabulka->SetValue(QString::fromLatin1(d.klic), 1);
        for (const auto& [jmeno, hodnota] : pole) {
            // The failing field's name is printed, so an unknown name shows which field of which
            // row is wrong.
            ASSERT_EQ(tabulka->SetValue(jmeno, hodnota), host::result::Ok) << jmeno.toStdString();
        }
        ASSERT_EQ(tabulka->Post(), host::result::Ok);
        // Switching to the key index and seeking key 1 puts the cursor back on the posted record
        // for the reader.
        ASSERT_EQ(tabulka->SetIndex(QString::fromLatin1(d.klic)), host::result::Ok);
        ASSERT_EQ(tabulka->Seek(host::Variant(1)), host::result::Found);
    }

    // Row n of kind d filled with amounts that tell the row and the value apart:
    // rate n+10, base 100*n+1, VAT n+0.5, foreign base 10*n+2, foreign VAT n+0.25.
    static void radek(std::vector<std::pair<QString, host::Variant>>& pole, const Druh& d, int n,
                      Currency sazba) {
        // Field names of row n for this kind.
        const TPoleRadkuDPH p = PoleRadkuDPH(n, d.druh);
        // Row 0 has no rate or VAT fields (its names are empty in the field-name test), so only
        // its bases are written.
        if (n != 0) {
            pole.emplace_back(p.sazba, sazba);
            // Raw values count ten-thousandths, so for n = 2 this stores 25000, i.e. 2.5.
            pole.emplace_back(p.dph, Currency::fromRaw(n * 10000 + 5000));
            pole.emplace_back(p.valutyDPH, Currency::fromRaw(n * 10000 + 2500));
        }
        // For n = 3 the base is 301 and the foreign base is 32, neither of which collides with
        // another row's value.
        pole.emplace_back(p.zaklad, Currency::fromUnits(100 * n + 1));
        pole.emplace_back(p.valutyZaklad, Currency::fromUnits(10 * n + 2));
    }
};

// Every scheme of field names reads every row from the host's own layout,
// in the order of the agenda's VAT model.
TEST_F(VatReader, ReadsEveryRowOfEveryRegisterInTheModelsOrder) {
    // In two-rate mode only rows 0 to 2 may come back, although rows 3 to 6 are filled as well.
    for (bool multiRate : {false, true}) {
        for (const Druh& d : kDruhy) {
            SCOPED_TRACE(std::string(d.tabulka) + (multiRate ? " multi" : " two"));
            std::vector<std::pair<QString, host::Variant>> pole;
            // All seven rows are written in both modes, so the two-rate reader has to skip rows
            // that do hold data.
            for (int n = 0; n <= 6; ++n) {
                radek(pole, d, n, Currency::fromUnits(n + 10));
            }
            for (int n = 3; n <= 6; ++n) {
                // Rows 3 to 6 carry a stored nature of 43 to 46. Rows 0 to 2 get none, and the
                // reader is expected to report n for them.
                pole.emplace_back(QStringLiteral("PovahDPH_%1").arg(n), 40 + n);
            }
            pole.emplace_back(QStringLiteral("Mena"), QStringLiteral("EUR"));
            pole.emplace_back(QStringLiteral("PocetJedn"), 100);
            pole.emplace_back(QStringLiteral("Kurs"), kc("25.125"));
            zapsat(d, pole);

            TMoneyPriceBoxReader ctecka(multiRate);
            ctecka.Read(*tabulka, d.druh);
            tabulka->Close();

            // With no stored order for rows 1 and 2 (both 0), the multi-rate reader places rows 3
            // to 6 directly after row 0 and appends rows 1 and 2 at the end.
            const std::vector<int> poradi =
                multiRate ? std::vector<int>{0, 3, 4, 5, 6, 1, 2} : std::vector<int>{0, 1, 2};
            ASSERT_EQ(ctecka.Rows().size(), poradi.size());
            Currency zaklad, dph, valuty, valutyDph;
            for (std::size_t i = 0; i < poradi.size(); ++i) {
                const int n = poradi[i];
                const TDPHPovaha& r = ctecka.Rows()[i];
                SCOPED_TRACE(n);
                // Row 0 has no rate and no VAT, so both stay zero.
                EXPECT_EQ(r.Sazba, n == 0 ? Currency() : Currency::fromUnits(n + 10));
                EXPECT_EQ(r.Zaklad, Currency::fromUnits(100 * n + 1));
                EXPECT_EQ(r.DPH, n == 0 ? Currency() : Currency::fromRaw(n * 10000 + 5000));
                // Each row's total must be its base plus its VAT, in home currency and in foreign
                // currency alike.
                EXPECT_EQ(r.Celkem, r.Zaklad + r.DPH);
                EXPECT_EQ(r.ValutyZaklad, Currency::fromUnits(10 * n + 2));
                EXPECT_EQ(r.ValutyDPH, n == 0 ? Currency() : Currency::fromRaw(n * 10000 + 2500));
                EXPECT_EQ(r.ValutyCelkem, r.ValutyZaklad + r.ValutyDPH);
                EXPECT_EQ(r.Povaha, n >= 3 ? 40 + n : n);
                zaklad += r.Zaklad;
                dph += r.DPH;
                valuty += r.ValutyZaklad;
                valutyDph += r.ValutyDPH;
            }
            // The reader's totals must equal the sums of its rows. In two-rate mode the base total
            // is 1 + 101 + 201 = 303.
            EXPECT_EQ(ctecka.ZakladCelkem(), zaklad);
            EXPECT_EQ(ctecka.DPHCelkem(), dph);
            EXPECT_EQ(ctecka.CelkemSDPH(), zaklad + dph);
            EXPECT_EQ(ctecka.ValutyZakladCelkem(), valuty);
            EXPECT_EQ(ctecka.ValutyDPHCelkem(), valutyDph);
            EXPECT_EQ(ctecka.ValutyCelkemSDPH(), valuty + valutyDph);
            // The currency code, units and rate are taken from the same record as the rows.
            EXPECT_EQ(ctecka.Mena(), QStringLiteral("EUR"));
            EXPECT_EQ(ctecka.PocetJedn(), 100);
            EXPECT_EQ(ctecka.Kurs(), kc("25.125"));
            // Deleting the file after Close lets the next pass create the register's table anew.
            QFile::remove(agenda.rok() + QString::fromLatin1(d.tabulka) + QStringLiteral(".DAT"));
        }
    }
}

// The host's names, as the register layouts have them.
TEST(VatFieldNames, FollowTheRegistersSchemes) {
    // Expected names for one kind and row; an empty string means the row has no such field.
    struct Pripad {
        int druh;
        int n;
        const char* sazba;
        const char* zaklad;
        const char* dph;
    };
    // The names differ by kind and row and are listed exactly as the registers hold them.
    const Pripad pripady[] = {
        {druh_ceny::VydanaFaktura, 0, "", "Zaklad_0", ""},
        {druh_ceny::PrijataFaktura, 1, "SazbaDPH1", "Zaklad_1", "DPH_1"},
        {druh_ceny::VydanaFaktura, 4, "SazbaDPH4", "Zaklad_4", "DPH_4"},
        {druh_ceny::Sklad, 0, "", "Zaklad0", ""},
        {druh_ceny::Sklad, 1, "SazbaDPH1", "Zaklad5", "DPH5"},
        {druh_ceny::Sklad, 2, "SazbaDPH2", "Zaklad22", "DPH22"},
        {druh_ceny::Sklad, 3, "SazbaDPH3", "Zaklad_3", "DPH_3"},
        {druh_ceny::Banka, 0, "", "Zakl0", ""},
        {druh_ceny::Pokladna, 1, "SSazba", "ZaklSS", "DPHSS"},
        {druh_ceny::Zavazek, 2, "ZSazba", "ZaklZS", "DPHZS"},
        {druh_ceny::Pohledavka, 6, "SazbaDPH_6", "Zaklad_6", "DPH_6"},
    };
    for (const Pripad& p : pripady) {
        SCOPED_TRACE(testing::Message() << p.druh << "/" << p.n);
        const TPoleRadkuDPH pole = PoleRadkuDPH(p.n, p.druh);
        EXPECT_EQ(pole.sazba, QLatin1String(p.sazba));
        EXPECT_EQ(pole.zaklad, QLatin1String(p.zaklad));
        EXPECT_EQ(pole.dph, QLatin1String(p.dph));
        // The foreign-currency base name follows a single pattern for every kind.
        EXPECT_EQ(pole.valutyZaklad, QStringLiteral("ValutyZak%1").arg(p.n));
        // Row 0 has no foreign VAT field, so its name is an empty QString.
        EXPECT_EQ(pole.valutyDPH, p.n == 0 ? QString() : QStringLiteral("ValutyDPH%1").arg(p.n));
    }
}

// Only the zero-rate base is filled, so the single row's base is also the whole total including
// VAT.
TEST_F(VatReader, ZeroRateOnlyGivesOneRowAndItsTotals) {
    const Druh& faktura = kDruhy[0];
    zapsat(faktura, {{QStringLiteral("Zaklad_0"), kc("1234.56")},
                     {QStringLiteral("ValutyZak0"), kc("50.5")}});
    TMoneyPriceBoxReader ctecka(false);
    ctecka.Read(*tabulka, faktura.druh);
    ASSERT_EQ(ctecka.Rows().size(), 1u);
    EXPECT_EQ(ctecka.ZakladCelkem(), kc("1234.56"));
    EXPECT_EQ(ctecka.CelkemSDPH(), kc("1234.56"));
    EXPECT_EQ(ctecka.DPHCelkem(), Currency());
    EXPECT_EQ(ctecka.ValutyCelkemSDPH(), kc("50.5"));
    // A home-currency document: the stored units and rate, no currency code.
    EXPECT_EQ(ctecka.Mena(), QString());
    // Units and rate were never written, so both read as zero.
    EXPECT_EQ(ctecka.PocetJedn(), 0);
    EXPECT_EQ(ctecka.Kurs(), Currency());
}

// A row of rate 0 is left out even with a base; the rows after it move up.
TEST_F(VatReader, RowWithoutRateIsLeftOut) {
    // The bank register, whose row 1 and row 2 fields have their own names.
    const Druh& banka = kDruhy[4];
    // Row 1 has a base of 500 and VAT of 60 but no SSazba, so its rate is 0. Row 2 has rate 21.
    zapsat(banka, {{QStringLiteral("Zakl0"), kc("10")},
                   {QStringLiteral("ZaklSS"), kc("500")},
                   {QStringLiteral("DPHSS"), kc("60")},
                   {QStringLiteral("ZSazba"), kc("21")},
                   {QStringLiteral("ZaklZS"), kc("200")},
                   {QStringLiteral("DPHZS"), kc("42")}});
    TMoneyPriceBoxReader ctecka(false);
    ctecka.Read(*tabulka, banka.druh);
    ASSERT_EQ(ctecka.Rows().size(), 2u);
    // The second row returned is register row 2, moved up into the place of the dropped row 1.
    EXPECT_EQ(ctecka.Rows()[1].Povaha, 2);
    EXPECT_EQ(ctecka.Rows()[1].Zaklad, kc("200"));
    // The base total counts row 0's 10 and row 2's 200 only: 210. Adding row 2's VAT of 42 gives
    // 252.
    EXPECT_EQ(ctecka.ZakladCelkem(), kc("210"));
    EXPECT_EQ(ctecka.CelkemSDPH(), kc("252"));
}

// In a multi-rate agenda rows 1 and 2 go where their stored order says; an
// order of 0, beyond the list or below 0 appends.
TEST_F(VatReader, StoredOrderPlacesTheBasicRates) {
    // Stored order of rows 1 and 2, and the natures expected in the order the rows come back.
    struct Pripad {
        int porDph1;
        int porDph2;
        std::vector<int> povahy;
    };
    // The list always starts with row 0, then row 3. For {5, 2}, row 2 goes to place 2 and row 1,
    // whose order lies beyond the list, is appended, giving 0,3,2,1. For {1, 1}, both ask for
    // place 1 and row 2 ends up ahead of row 1. Orders of 0 or below 0 append in row order.
    const Pripad pripady[] = {
        {1, 0, {0, 1, 3, 2}}, {0, 0, {0, 3, 1, 2}},  {1, 1, {0, 2, 1, 3}},   {3, 0, {0, 3, 1, 2}},
        {5, 2, {0, 3, 2, 1}}, {-1, 0, {0, 3, 1, 2}}, {-7, -1, {0, 3, 1, 2}}, {2, 3, {0, 3, 1, 2}},
    };
    const Druh& faktura = kDruhy[0];
    for (const Pripad& p : pripady) {
        SCOPED_TRACE(testing::Message() << p.porDph1 << "/" << p.porDph2);
        std::vector<std::pair<QString, host::Variant>> pole;
        for (int n : {0, 1, 2, 3}) {
            radek(pole, faktura, n, Currency::fromUnits(n + 10));
        }
        // Row 3's nature is 3, so every row's nature equals its row number and the list shows
        // where each row went.
        pole.emplace_back(QStringLiteral("PovahDPH_3"), 3);
        pole.emplace_back(QStringLiteral("PorDPH_1"), p.porDph1);
        pole.emplace_back(QStringLiteral("PorDPH_2"), p.porDph2);
        zapsat(faktura, pole);
        TMoneyPriceBoxReader ctecka(true);
        ctecka.Read(*tabulka, faktura.druh);
        // A second read starts afresh.
        ctecka.Read(*tabulka, faktura.druh);
        tabulka->Close();
        std::vector<int> povahy;
        for (const TDPHPovaha& r : ctecka.Rows()) {
            povahy.push_back(r.Povaha);
        }
        EXPECT_EQ(povahy, p.povahy);
        // After two reads the total is still 1 + 101 + 201 + 301 = 604, so the second read did not
        // add to the first.
        EXPECT_EQ(ctecka.ZakladCelkem(), kc("604"));
        // Each case removes the invoice table so that the next case writes its own record into a
        // new file.
        QFile::remove(agenda.rok() + QStringLiteral("VFAKTURY.DAT"));
    }
}

// Two rates: rows 3-6 and the stored order are not read, even when filled.
TEST_F(VatReader, TwoRateAgendaIgnoresTheFurtherRows) {
    // The store register, whose row 1 and row 2 base fields have names of their own.
    const Druh& sklad = kDruhy[2];
    std::vector<std::pair<QString, host::Variant>> pole;
    for (int n : {0, 1, 2, 3}) {
        radek(pole, sklad, n, Currency::fromUnits(n + 10));
    }
    // A stored order that would move row 1 in a multi-rate agenda.
    pole.emplace_back(QStringLiteral("PorDPH_1"), 2);
    zapsat(sklad, pole);
    TMoneyPriceBoxReader ctecka(false);
    ctecka.Read(*tabulka, sklad.druh);
    ASSERT_EQ(ctecka.Rows().size(), 3u);
    // Rows 1 and 2 stay in register order, because the stored order is not read in two-rate mode.
    EXPECT_EQ(ctecka.Rows()[1].Zaklad, Currency::fromUnits(101));
    EXPECT_EQ(ctecka.Rows()[2].Zaklad, Currency::fromUnits(201));
}

} // namespace
