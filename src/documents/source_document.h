#pragma once

#include "host/currency.h"
#include "host/variant.h"
#include "ui/mem_table.h"

#include <QString>
#include <array>
#include <vector>

namespace arvelo::app {
class SystemFormats;
class THlavniData;
} // namespace arvelo::app

namespace arvelo::documents {

// A source document as the document view shows it. Dates are display texts
// (empty for a missing date). The numbered VAT fields are arrays indexed by
// the breakdown row 0-6: SazbaDPH[1] is SazbaDPH1; row 0 is the zero rate and
// keeps its rate, VAT and foreign VAT at 0.
struct TZDoklad {
    QString Doklad;
    QString Popis;
    QString Firma;
    QString Jmeno;
    QString Ulice;
    QString Misto;
    QString PSC;
    QString Stat;
    QString ICO;
    QString DIC;
    QString Vystaveno;
    QString DatUcPr;
    QString PlnenoDPH;
    QString Splatno;
    QString Uhrazeno;
    QString Ucet;
    QString CleneniDPH;
    QString Predkontace;
    QString VarSymbol;
    QString ParSymbol;
    QString Stredisko;
    QString Zakazka;
    QString Cinnost;
    QString CObjednavky;
    QString ZpDopravy;
    QString Uhrada;
    QString Vystavil;
    QString TextPred;
    QString TextZa;
    QString DatSkPoh;
    std::array<Currency, 7> SazbaDPH{};
    std::array<Currency, 7> Zaklad{};
    std::array<Currency, 7> DPH{};
    std::array<Currency, 7> Celkem{};
    Currency ZakladCelkem, DPHCelkem, CelkemSDPH;
    std::array<Currency, 7> ValutyZaklad{};
    std::array<Currency, 7> ValutyDPH{};
    std::array<Currency, 7> ValutyCelkem{};
    Currency ValutyZakladCelkem, ValutyDPHCelkem, ValutyCelkemSDPH;
    QString Mena; // empty for the home currency
    int PocetJedn = 0;
    Currency Kurs;
    bool JeValuta = false;
    bool MaTexty = false;
    QString NazevDruhu;
    QString PrimDoklad;
    QString Poznamka;
    int Druh = 0;
    QString VyrizFaktu;
    bool JeRozpis = false; // the lines are distribution lines with accounts
};

// The fields of the document view's line table mtPolozky, in order.
std::vector<ui::TMemField> PolePolozek();

// The registers a journal line's Zdroj may name, in the order they are tried.
const std::vector<QString>& ZnameZdroje();

// Finds the source document of a journal line (year folder number, register
// code, record number in the register) in the agenda of data.Kontext and reads
// it into doklad and its item or distribution lines into mtPolozky (made with
// PolePolozek). 0 when found (lines may be none); -1 after the failure's
// message went through the main data's prompts. mtPolozky is emptied first on
// every path, and every host table is closed on return.
int NactiZdrojDoklad(app::THlavniData& data, const QString& rokCislo, const QString& zdroj,
                     ui::TMemTable& mtPolozky, TZDoklad& doklad, int zRadek);

// A host date as display text: the short date, or empty for day 0.
QString TextDatum(const host::Variant& hodnota, const app::SystemFormats& formaty);
// The price type of an item line: 0 "bez DPH", 1 and 4 "s DPH", 2 "jen DPH",
// 3 "jen základ", else empty.
QString TextCenaTyp(int kod);
// The price type of a distribution line.
QString TextTypCena(bool dph);

} // namespace arvelo::documents
