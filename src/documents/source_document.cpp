/*
 * Reads the source document behind a journal line from the year folder's host tables and fills a
 * TZDoklad and the line table mtPolozky. NactiZdrojDoklad finds the register by its code in
 * kRegistry and hands the shared data.Tabulka cursor to a TNacitani. Spustit seeks the header by
 * record number, reads the VAT breakdown and then the header fields through kHlavicka, and
 * afterwards walks the register's line table through kRadek. A book register with no lines falls
 * back to its distribution table. Any failure empties mtPolozky again, so lines are left only when
 * the result is 0; the free helpers turn stored dates and price codes into display text.
 */
#include "documents/source_document.h"

#include "app/locale_format.h"
#include "app/main_data.h"
#include "app/prompts.h"
#include "documents/vat_reader.h"
#include "host/day_date.h"
#include "host/host_paths.h"
#include "host/host_table.h"

#include <optional>

namespace arvelo::documents {

namespace {

// Columns of the header mapping, one per register.
enum Sloupec { BK, PK, ID, KZ, KP, FP, FV, SK, PocetSloupcu };

// How a register files its lines.
enum class Polozky { Kniha, Faktura, Sklad };

// One register: its code, header table and key index, the price kind given to the VAT reader, its
// column in kHlavicka, how its lines are filed, and the table, index and matching field of those
// lines.
struct TRegistr {
    const char* zdroj;
    const char* hlavicka;
    const char* klic;
    int druhCeny;
    // Indexes the jmena arrays of kHlavicka and the name array in hlavicka(); it is independent of
    // this entry's position in kRegistry, whose order differs from the enum.
    Sloupec sloupec;
    Polozky polozky;
    const char* tabulkaPolozek;
    const char* indexPolozek;
    const char* shodaPolozek; // the field holding the document number (not for stock)
    const char* rozpis;       // distribution table, nullptr when the register has none
    // Copied to TZDoklad::MaTexty at the end of hlavicka().
    bool maTexty;
};

// In the order the lookup tries them.
const TRegistr kRegistry[] = {
    {"BK", "BANKKNIH", "Cislo", druh_ceny::Banka, BK, Polozky::Kniha, "POLUCDBK", "CISLO", "CISLO",
     "ROZPUBK", false},
    {"FP", "PFAKTURY", "Cislo", druh_ceny::PrijataFaktura, FP, Polozky::Faktura, "PFAKTPOL",
     "Cislo+Poradi", "Cislo", nullptr, false},
    {"FV", "VFAKTURY", "Cislo", druh_ceny::VydanaFaktura, FV, Polozky::Faktura, "VFAKTPOL",
     "Cislo+Poradi", "Cislo", nullptr, true},
    {"ID", "INTDOKL", "Cislo", druh_ceny::Interni, ID, Polozky::Kniha, "POLUCDID", "CISLO", "CISLO",
     "ROZPUID", false},
    {"KZ", "KNIHZAV", "Cislo", druh_ceny::Zavazek, KZ, Polozky::Kniha, "POLUCDKZ", "CISLO", "CISLO",
     "ROZPUKZ", false},
    {"PK", "POKLKNIH", "Cislo", druh_ceny::Pokladna, PK, Polozky::Kniha, "POLUCDPK", "CISLO",
     "CISLO", "ROZPUPK", false},
    {"SK", "SKSEZDOK", "CDokladu", druh_ceny::Sklad, SK, Polozky::Sklad, "SKSEZPOL",
     "TypDokladu+CDokladu+CisloPoloz", nullptr, nullptr, true},
    {"KP", "KNIHPOHL", "Cislo", druh_ceny::Pohledavka, KP, Polozky::Kniha, "POLUCDKP", "CISLO",
     "CISLO", "ROZPUKP", false},
};

// Which header field fills which document field, per register (nullptr: empty).
struct TMapaHlavicky {
    // hlavicka() writes through m_doklad.*pole, so every mapped document field is a QString.
    QString TZDoklad::*pole;
    // True routes the value through TextDatum, so a stored day of 0 becomes empty text instead of
    // a date.
    bool datum;
    // Must stay in the order of the Sloupec enum, because hlavicka() indexes it with m_r.sloupec.
    std::array<const char*, PocetSloupcu> jmena; // BK PK ID KZ KP FP FV SK
};

// The stock register asks for its date as "Datum " with a trailing blank;
// names are trimmed before they reach the table.
const TMapaHlavicky kHlavicka[] = {
    {&TZDoklad::Doklad,
     false,
     {"Doklad", "Doklad", "Doklad", "Doklad", "Doklad", "Doklad", "Doklad", "CisloDokla"}},
    {&TZDoklad::Popis,
     false,
     {"Popis", "Popis", "Popis", "Popis", "Popis", "Popis", "Popis", "PopisX"}},
    {&TZDoklad::Firma,
     false,
     {"AdNazev", "AdNazev", "AdNazev", "AdNazev", "AdNazev", "D_NazevOb", "O_NazevOb",
      "O_NazevOb"}},
    {&TZDoklad::Jmeno,
     false,
     {nullptr, nullptr, nullptr, nullptr, nullptr, "D_Jmeno", "O_Jmeno", "A_Jmeno"}},
    {&TZDoklad::Ulice,
     false,
     {"AdUlice", "AdUlice", "AdUlice", "AdUlice", "AdUlice", "D_UliceOb", "O_UliceOb",
      "O_UliceOb"}},
    {&TZDoklad::Misto,
     false,
     {"AdMesto", "AdMesto", "AdMesto", "AdMesto", "AdMesto", "D_MestoOb", "O_MestoOb",
      "O_MestoOb"}},
    {&TZDoklad::PSC,
     false,
     {"AdPSC", "AdPSC", "AdPSC", "AdPSC", "AdPSC", "D_PscOb", "O_PscOb", "O_PscOb"}},
    {&TZDoklad::Stat,
     false,
     {"AdStat", "AdStat", "AdStat", "AdStat", "AdStat", "D_StatOb", "O_StatOb", "O_StatOb"}},
    {&TZDoklad::ICO,
     false,
     {"AdICO", "AdICO", "AdICO", "AdICO", "AdICO", "D_ICO", "O_ICO", "A_ICO"}},
    {&TZDoklad::DIC,
     false,
     {"AdDIC", "AdDIC", "AdDIC", "AdDIC", "AdDIC", "D_DIC", "O_DIC", "A_DIC"}},
    {&TZDoklad::Vystaveno,
     true,
     {"DatVyst", "DatVyst", nullptr, "DatVyst", "DatVyst", "Vystaveno", "Vystaveno", "Datum "}},
    {&TZDoklad::DatUcPr,
     true,
     {"DatUcPr", "DatUcPr", "DatUcPr", "DatUcPr", "DatUcPr", "DatUcPr", "DatUcPr", nullptr}},
    {&TZDoklad::PlnenoDPH,
     true,
     {"DatPln", "DatPln", "DatPln", "DatPln", "DatPln", "PlnenoDPH", "PlnenoDPH", nullptr}},
    {&TZDoklad::Splatno,
     true,
     {"DatPlat", "DatPlat", nullptr, "DatSpl", "DatSpl", "Splatno", "Splatno", nullptr}},
    {&TZDoklad::Uhrazeno,
     true,
     {nullptr, nullptr, nullptr, "UhDatum", "UhDatum", "Uhrazeno", "Uhrazeno", nullptr}},
    {&TZDoklad::Ucet,
     false,
     {"Ucet", "Pokl", nullptr, "UcPokl", "UcPokl", "Ucet", "Ucet", nullptr}},
    {&TZDoklad::CleneniDPH,
     false,
     {"Cleneni", "Cleneni", "Cleneni", "Cleneni", "Cleneni", "KodDPH", "KodDPH", nullptr}},
    {&TZDoklad::Predkontace,
     false,
     {"PrKont", "PrKont", "PrKont", "PrKont", "PrKont", "PredKontac", "PredKontac", nullptr}},
    {&TZDoklad::VarSymbol,
     false,
     {"VarSym", "VarSym", "VarSym", "VarSym", "VarSym", "VarSymbol", "VarSymbol", nullptr}},
    {&TZDoklad::ParSymbol,
     false,
     {"ParSym", "ParSym", "ParSym", "ParSym", "ParSym", "ParSymbol", "ParSymbol", "ParSymbol"}},
    {&TZDoklad::Stredisko,
     false,
     {"Stred", "Stred", "Stred", "Stred", "Stred", "Stredisko", "Stredisko", "Stredisko"}},
    {&TZDoklad::Zakazka,
     false,
     {"Zakazka", "Zakazka", "Zakazka", "Zakazka", "Zakazka", "Zakazka", "Zakazka", "Zakazka"}},
    {&TZDoklad::Cinnost,
     false,
     {"Cinnost", "Cinnost", "Cinnost", "Cinnost", "Cinnost", "Cinnost", "Cinnost", "Cinnost"}},
    {&TZDoklad::CObjednavky,
     false,
     {nullptr, nullptr, nullptr, nullptr, "CObjed", nullptr, "CObjednavk", nullptr}},
    {&TZDoklad::PrimDoklad,
     false,
     {nullptr, nullptr, nullptr, "PrDokl", nullptr, "PrijatDokl", nullptr, "PrimDoklad"}},
    {&TZDoklad::ZpDopravy,
     false,
     {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, "ZpDopravy", nullptr}},
    {&TZDoklad::Poznamka,
     false,
     {"Pozn", "Pozn", "Pozn", "Pozn", "Pozn", "Poznamka", nullptr, "Popis"}},
    {&TZDoklad::Uhrada,
     false,
     {nullptr, nullptr, nullptr, nullptr, nullptr, "Uhrada", "Uhrada", nullptr}},
    {&TZDoklad::Vystavil,
     false,
     {"Vyst", "Vyst", "Vyst", "Vyst", "Vyst", "Vystavil", "Vystavil", "Vystavil"}},
    {&TZDoklad::TextPred,
     false,
     {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, "TextPredFa", "TextPredPo"}},
    {&TZDoklad::TextZa,
     false,
     {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, "TextZaFa", "TextZaPol"}},
    {&TZDoklad::DatSkPoh,
     true,
     {nullptr, nullptr, nullptr, nullptr, nullptr, "DatSkPoh", "DatSkPoh", "DatSkPoh"}},
    {&TZDoklad::VyrizFaktu,
     false,
     {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, "VyrizFaktu"}},
};

// Kinds of a line value.
enum class Prevod { Text, Castka, Cislo, CenaTyp };

// Schemes of the line mapping.
enum Schema { SchemaKniha, SchemaFaktura, SchemaSklad, SchemaRozpis, PocetSchemat };

// Markers for the values the distribution tables do not hold.
const char kPoradove[] = "#poradi"; // running number 1, 2, 3 ... in reading order
// pridatRadek compares pointers against kPoradove and kJedna, so only entries naming these arrays
// are taken as markers; any other name is read as a field.
const char kJedna[] = "#1";         // the amount 1

// One mtPolozky field and, per scheme, the source field that fills it. A nullptr source gives the
// zero or empty value of the field's kind.
struct TMapaRadku {
    const char* pole; // mtPolozky
    Prevod prevod;
    std::array<const char*, PocetSchemat> jmena; // book items, invoice items, stock, distribution
};

// pridatRadek applies every entry to every line, in this order. Example: three distribution
// records get Poradi 1, 2 and 3, PocetMJ of 1, and Cena taken from Castka.
const TMapaRadku kRadek[] = {
    {"Poradi", Prevod::Cislo, {"Poradi", "Poradi", "Poradi", kPoradove}},
    {"Popis", Prevod::Text, {"Popis", "Popis", "Nazev", "Popis"}},
    {"Katalog", Prevod::Text, {nullptr, "CisloKat", "Katalog", nullptr}},
    {"TextMJ", Prevod::Text, {"TextMJ", "TextMJ", "MJ", nullptr}},
    {"PocetMJ", Prevod::Castka, {"PocetMJ", "PocetMJ", "PocetMJ", kJedna}},
    {"SazbaDPH", Prevod::Castka, {"SazbaDPH", "SazbaDPH", "DPH", "SazbaDPH"}},
    {"Cena", Prevod::Castka, {"Cena", "Cena", "Cena", "Castka"}},
    {"CenaTypStr", Prevod::CenaTyp, {"CenaTyp", "CenaTyp", "CenaTyp", "TypCena"}},
    {"Sleva", Prevod::Castka, {nullptr, "Sleva", "Sleva", nullptr}},
    {"Stredisko", Prevod::Text, {"Stred", "Stredisko", "Stredisko", "Stred"}},
    {"Zakazka", Prevod::Text, {"Zakazka", "Zakazka", "Zakazka", "Zakazka"}},
    {"Cinnost", Prevod::Text, {"Cinnost", "Cinnost", "Cinnost", "Cinnost"}},
    {"CleneniDPH", Prevod::Text, {"Cleneni", "KodDPH", nullptr, nullptr}},
    {"Predkontace", Prevod::Text, {"PrKont", "PredKontac", nullptr, nullptr}},
    {"ValutyCena", Prevod::Castka, {"Valuty", "Valuty", "Valuty", "CastkaCM"}},
    {"UcMD", Prevod::Text, {nullptr, nullptr, "UcetMD", "UcMD"}},
    {"UcD", Prevod::Text, {nullptr, nullptr, "UcetD", "UcD"}},
};

// Trims the name, so the stock date name "Datum " reaches the table as "Datum".
QString jmenoPole(const char* jmeno) {
    return QString::fromLatin1(jmeno).trimmed();
}

// Names of the kinds of the stock register by the header's Typ.
struct TDruhSkladu {
    QChar typ;
    const char* nazev;
    int druh;
};
// Maps the header's Typ letter to a name and a Druh number. A letter not listed leaves Druh 0 and
// an empty name.
const TDruhSkladu kDruhySkladu[] = {
    {u'P', "Skladová prodejka", 1},     {u'S', "Skladová příjemka", 2},
    {u'V', "Skladová výdejka", 3},      {u'R', "Skladová převodka", 4},
    {u'Z', "Skladová výrobka", 5},      {u'A', "Přijatý dodací list", 6},
    {u'D', "Vystavený dodací list", 7},
};

// One lookup: the register, the cursor and what is filled.
class TNacitani {
public:
    // Holds references only, so the table, the line table and the document must outlive the
    // lookup.
    TNacitani(app::THlavniData& data, host::TBFTable& tabulka, const TRegistr& registr,
              const QString& slozkaRoku, ui::TMemTable& polozky, TZDoklad& doklad, int zRadek)
        : m_data(data), m_t(tabulka), m_r(registr), m_slozka(slozkaRoku), m_polozky(polozky),
          m_doklad(doklad), m_zRadek(zRadek) {}

    // 0 when the header was found, including when no lines exist; -1 after a shown message.
    int Spustit();
    // The path of the table last opened, for messages.
    QString Cesta() const { return m_cesta; }

private:
    bool otevrit(const char* tabulka, const char* index);
    void hlavicka();
    void dph();
    void pridatRadek(Schema schema);
    int polozky();
    int rozpis();

    app::THlavniData& m_data;
    host::TBFTable& m_t;
    const TRegistr& m_r;
    // Ends in '/', so otevrit appends table names directly.
    QString m_slozka;
    ui::TMemTable& m_polozky;
    TZDoklad& m_doklad;
    int m_zRadek;
    QString m_cesta;
    // Stock documents: the item type and the number the items are filed under.
    QString m_typPolozek;
    // Set by hlavicka() for stock documents; polozky() seeks with it, so hlavicka() has to run
    // first.
    std::int64_t m_klicPolozek = 0;
    // Counts distribution lines only; it starts at 0 for each lookup.
    int m_poradove = 0;
};

// Reuses the one cursor, so opening a table always closes whatever was open before. On failure it
// closes again, shows an error naming the path, and returns false.
bool TNacitani::otevrit(const char* tabulka, const char* index) {
    m_t.Close();
    // Stored before Open, so Cesta() and the messages name the table that failed. The path has no
    // extension; the messages add ".DAT".
    m_cesta = m_slozka + QString::fromLatin1(tabulka);
    if (m_t.Open(m_cesta) != host::result::Ok) {
        m_t.Close();
        app::showError(m_data.Vyzvy(), QStringLiteral("Nastala chyba při otevírání databáze ") +
                                           m_cesta + QStringLiteral(".DAT"));
        return false;
    }
    if (m_t.SetIndex(QString::fromLatin1(index)) != host::result::Ok) {
        m_t.Close();
        app::showError(m_data.Vyzvy(), QStringLiteral("Nastala chyba při nastavení indexu v ") +
                                           m_cesta + QStringLiteral(".DAT"));
        return false;
    }
    return true;
}

// Runs the steps in a required order. The header must be read before polozky(), because for stock
// it supplies the item type and key the line seek uses.
int TNacitani::Spustit() {
    if (!otevrit(m_r.hlavicka, m_r.klic)) {
        return -1;
    }
    // Any seek result other than Found counts as a missing document.
    if (m_t.Seek(host::Variant(m_zRadek)) != host::result::Found) {
        m_t.Close();
        app::showWarning(m_data.Vyzvy(), QStringLiteral("Zdrojový doklad nebyl nalezen."));
        return -1;
    }
    dph();
    hlavicka();
    m_t.Close();
    // Reset here and set again only by rozpis() when distribution lines are found.
    m_doklad.JeRozpis = false;
    return polozky();
}

// Reads the VAT rows of the current header record for the register's price kind. Row 0 is the part
// without VAT: only its base is copied, and its total equals that base. Rows 1 to 6 carry rate,
// VAT and total. Rows past the seventh are ignored.
void TNacitani::dph() {
    TMoneyPriceBoxReader ctecka(m_data.MaObdobiDPH());
    ctecka.Read(m_t, m_r.druhCeny);
    const auto& radky = ctecka.Rows();
    for (std::size_t i = 0; i < radky.size() && i < 7; ++i) {
        const TDPHPovaha& r = radky[i];
        m_doklad.Zaklad[i] = r.Zaklad;
        m_doklad.ValutyZaklad[i] = r.ValutyZaklad;
        if (i == 0) {
            m_doklad.Celkem[0] = r.Zaklad;
            m_doklad.ValutyCelkem[0] = r.ValutyZaklad;
            continue;
        }
        m_doklad.SazbaDPH[i] = r.Sazba;
        m_doklad.DPH[i] = r.DPH;
        m_doklad.Celkem[i] = r.Celkem;
        m_doklad.ValutyDPH[i] = r.ValutyDPH;
        m_doklad.ValutyCelkem[i] = r.ValutyCelkem;
    }
    m_doklad.ZakladCelkem = ctecka.ZakladCelkem();
    m_doklad.DPHCelkem = ctecka.DPHCelkem();
    m_doklad.CelkemSDPH = ctecka.CelkemSDPH();
    m_doklad.ValutyZakladCelkem = ctecka.ValutyZakladCelkem();
    m_doklad.ValutyDPHCelkem = ctecka.ValutyDPHCelkem();
    m_doklad.ValutyCelkemSDPH = ctecka.ValutyCelkemSDPH();
    m_doklad.Mena = ctecka.Mena();
    m_doklad.PocetJedn = ctecka.PocetJedn();
    m_doklad.Kurs = ctecka.Kurs();
    // A non-empty currency code marks a foreign-currency document.
    m_doklad.JeValuta = !m_doklad.Mena.isEmpty();
}

// Sets Druh and NazevDruhu by register, then copies every kHlavicka field for the register's
// column. Example: PK with Vydej true gives Druh 1 and "Výdajový pokladní doklad".
void TNacitani::hlavicka() {
    switch (m_r.sloupec) {
    case BK:
    case PK: {
        const bool banka = m_r.sloupec == BK;
        const bool vydej = m_t.Value(QStringLiteral("Vydej")).toBool();
        m_doklad.Druh = vydej ? 1 : 2;
        m_doklad.NazevDruhu =
            (vydej ? QStringLiteral("Výdajový ") : QStringLiteral("Příjmový ")) +
            (banka ? QStringLiteral("bankovní doklad") : QStringLiteral("pokladní doklad"));
        break;
    }
    case SK: {
        const QString typ = m_t.Value(QStringLiteral("Typ")).toString();
        m_doklad.Druh = 0;
        m_doklad.NazevDruhu.clear();
        for (const TDruhSkladu& d : kDruhySkladu) {
            // The loop does not stop at a match; with distinct letters only one entry can match.
            if (typ == QString(d.typ)) {
                m_doklad.Druh = d.druh;
                m_doklad.NazevDruhu = QString::fromUtf8(d.nazev);
            }
        }
        m_typPolozek = m_t.Value(QStringLiteral("DSkamaPohy")).toString();
        const std::int64_t faktura = m_t.Value(QStringLiteral("CFaktury")).toInt();
        // Stock items are filed under the linked invoice number when CFaktury is nonzero. Example:
        // CFaktury 0 and zRadek 17 give a key of 17.
        m_klicPolozek = faktura != 0 ? faktura : m_zRadek;
        break;
    }
    default: {
        m_doklad.Druh = 0;
        // Indexed by Sloupec. The BK, PK and SK slots are never reached, because those registers
        // take the cases above.
        const char16_t* nazvy[] = {nullptr,
                                   nullptr,
                                   u"Interní doklad",
                                   u"Závazek",
                                   u"Pohledávka",
                                   u"Faktura přijatá",
                                   u"Faktura vystavená",
                                   nullptr};
        m_doklad.NazevDruhu = QString::fromUtf16(nazvy[m_r.sloupec]);
        break;
    }
    }
    // Fields the register does not map are cleared, so no value survives from an earlier document.
    for (const TMapaHlavicky& m : kHlavicka) {
        const char* jmeno = m.jmena[m_r.sloupec];
        QString& cil = m_doklad.*m.pole;
        if (!jmeno) {
            cil.clear();
        } else if (m.datum) {
            cil = TextDatum(m_t.Value(jmenoPole(jmeno)), m_data.Formaty());
        } else {
            cil = m_t.Value(jmenoPole(jmeno)).toString();
        }
    }
    m_doklad.MaTexty = m_r.maTexty;
}

// Appends one row, sets every kRadek field by name, then posts. The markers are tested before
// nullptr, since both are pointer tests.
void TNacitani::pridatRadek(Schema schema) {
    m_polozky.append();
    for (const TMapaRadku& m : kRadek) {
        const char* jmeno = m.jmena[schema];
        const QString cil = QString::fromLatin1(m.pole);
        host::Variant hodnota;
        if (jmeno == kPoradove) {
            // Pre-increment, so the first distribution line is numbered 1.
            hodnota = host::Variant(++m_poradove);
        } else if (jmeno == kJedna) {
            hodnota = host::Variant(Currency::fromUnits(1));
        } else if (!jmeno) {
            // Castka gives an empty Currency and Cislo gives 0. Text and CenaTyp both give an
            // empty string.
            hodnota = m.prevod == Prevod::Castka  ? host::Variant(Currency())
                      : m.prevod == Prevod::Cislo ? host::Variant(0)
                                                  : host::Variant(QString());
        } else {
            const host::Variant v = m_t.Value(jmenoPole(jmeno));
            switch (m.prevod) {
            case Prevod::Text:
                hodnota = v.toString();
                break;
            case Prevod::Castka:
                hodnota = v.toCurrency();
                break;
            case Prevod::Cislo:
                hodnota = v.toInt();
                break;
            case Prevod::CenaTyp:
                // Distribution lines keep a flag where items keep a code.
                hodnota =
                    schema == SchemaRozpis ? TextTypCena(v.toBool()) : TextCenaTyp(int(v.toInt()));
                break;
            }
        }
        m_polozky.setValue(cil, hodnota);
    }
    m_polozky.post();
}

// Opens the line table. Stock lines are matched by item type and key; other registers match on
// shodaPolozek equal to the record number. Finding no lines is not an error.
int TNacitani::polozky() {
    if (!otevrit(m_r.tabulkaPolozek, m_r.indexPolozek)) {
        return -1;
    }
    if (m_r.polozky == Polozky::Sklad) {
        // The items are filed under the header's movement type; the seek
        // finds them without regard to letter case, so the walk compares the
        // same way, or a type stored in another case would lose every item.
        if (m_t.SeekKeys({host::Variant(m_typPolozek), host::Variant(m_klicPolozek)}) !=
            host::result::Found) {
            return 0;
        }
        // With the field missing, typ is -1 and the walk stops at its first record, adding no
        // lines.
        const int typ = m_t.FieldIndex(QStringLiteral("TypDokladu"));
        do {
            // The walk stops at the first record of another type or number, because the index
            // keeps a document's items together.
            if (typ < 0 || !m_t.TextEquals(typ, m_typPolozek) ||
                m_t.Value(QStringLiteral("CDokladu")).toInt() != m_klicPolozek) {
                break;
            }
            // Parts of a set are shown through their set.
            if (m_t.Value(QStringLiteral("MasterCisl")).toInt() == 0) {
                pridatRadek(SchemaSklad);
            }
        } while (m_t.Next() != host::result::NoMore);
        return 0;
    }
    const Schema schema = m_r.polozky == Polozky::Faktura ? SchemaFaktura : SchemaKniha;
    const QString shoda = QString::fromLatin1(m_r.shodaPolozek);
    // With the "Cislo+Poradi" index of the invoice registers, lines arrive in Poradi order.
    if (m_t.Seek(host::Variant(m_zRadek)) == host::result::Found) {
        do {
            if (m_t.Value(shoda).toInt() != m_zRadek) {
                break;
            }
            pridatRadek(schema);
        } while (m_t.Next() != host::result::NoMore);
    }
    // The distribution table is read only when the register has one and no lines were found.
    // Example: a bank document without POLUCDBK lines is shown from ROZPUBK.
    if (!m_r.rozpis || m_polozky.totalCount() > 0) {
        return 0;
    }
    return rozpis();
}

// Seeks the distribution records by CisDokladu. None found returns 0 with no lines and JeRozpis
// left false.
int TNacitani::rozpis() {
    if (!otevrit(m_r.rozpis, "CisDokladu")) {
        return -1;
    }
    if (m_t.Seek(host::Variant(m_zRadek)) != host::result::Found) {
        return 0;
    }
    m_doklad.JeRozpis = true;
    do {
        if (m_t.Value(QStringLiteral("CisDokladu")).toInt() != m_zRadek) {
            break;
        }
        pridatRadek(SchemaRozpis);
    } while (m_t.Next() != host::result::NoMore);
    return 0;
}

} // namespace

// Field layout of mtPolozky. The names must match the pole names in kRadek, because pridatRadek
// sets values by name. Widths are given for text fields and are 0 otherwise.
std::vector<ui::TMemField> PolePolozek() {
    using host::FieldType;
    return {
        {QStringLiteral("Poradi"), FieldType::Integer, 0},
        {QStringLiteral("Popis"), FieldType::Text, 50},
        {QStringLiteral("Katalog"), FieldType::Text, 20},
        {QStringLiteral("TextMJ"), FieldType::Text, 10},
        {QStringLiteral("PocetMJ"), FieldType::Amount, 0},
        {QStringLiteral("SazbaDPH"), FieldType::Amount, 0},
        {QStringLiteral("Cena"), FieldType::Amount, 0},
        {QStringLiteral("CenaTypStr"), FieldType::Text, 20},
        {QStringLiteral("Sleva"), FieldType::Amount, 0},
        {QStringLiteral("Stredisko"), FieldType::Text, 10},
        {QStringLiteral("Zakazka"), FieldType::Text, 10},
        {QStringLiteral("Cinnost"), FieldType::Text, 10},
        {QStringLiteral("CleneniDPH"), FieldType::Text, 10},
        {QStringLiteral("Predkontace"), FieldType::Text, 10},
        {QStringLiteral("ValutyCena"), FieldType::Amount, 0},
        {QStringLiteral("UcMD"), FieldType::Text, 6},
        {QStringLiteral("UcD"), FieldType::Text, 6},
    };
}

// Built once, on first use, from kRegistry in lookup order; C++ guarantees the static is
// initialised only once.
const std::vector<QString>& ZnameZdroje() {
    static const std::vector<QString> zdroje = [] {
        std::vector<QString> z;
        for (const TRegistr& r : kRegistry) {
            z.push_back(QString::fromLatin1(r.zdroj));
        }
        return z;
    }();
    return zdroje;
}

// 0 when the document was read; -1 after a shown warning or error. In every case except 0,
// mtPolozky is left empty.
int NactiZdrojDoklad(app::THlavniData& data, const QString& rokCislo, const QString& zdroj,
                     ui::TMemTable& mtPolozky, TZDoklad& doklad, int zRadek) {
    // Emptied before anything else, so that no path shows the lines of the
    // previous document.
    mtPolozky.emptyTable(false);
    mtPolozky.setFilter(QString());
    mtPolozky.setFiltered(false);

    // Exact, case-sensitive match on the register code.
    const TRegistr* registr = nullptr;
    for (const TRegistr& r : kRegistry) {
        if (zdroj == QLatin1StringView(r.zdroj)) {
            registr = &r;
            break;
        }
    }
    if (!registr) {
        app::showWarning(data.Vyzvy(), QStringLiteral("Neznámý typ zdrojového dokladu."));
        return -1;
    }

    // Called before the shared data.Tabulka cursor is taken over for this lookup.
    data.ZavritTabulky();
    host::TBFTable& tabulka = *data.Tabulka;
    const host::OpenTable zavrit(tabulka);
    // Example: rokCislo "03" gives the agenda folder followed by "ROK.03/".
    const QString slozka =
        host::paths::folder(data.Kontext.AdresarAgendy) + QStringLiteral("ROK.") + rokCislo + u'/';
    TNacitani nacitani(data, tabulka, *registr, slozka, mtPolozky, doklad, zRadek);
    // Starts at -1, so a thrown error also ends with a failure result.
    int vysledek = -1;
    try {
        vysledek = nacitani.Spustit();
    } catch (const host::HostError& e) {
        // A field the register's table should have is missing: the table is
        // not what the host writes. Said as a reading error, like a table
        // that does not open.
        tabulka.Close();
        app::showError(data.Vyzvy(), QStringLiteral("Nastala chyba při čtení databáze ") +
                                         nacitani.Cesta() + QStringLiteral(".DAT\r") +
                                         QString::fromUtf8(e.what()));
        vysledek = -1;
    }
    // This also covers a missing header and an unknown table, not only thrown errors.
    if (vysledek != 0) {
        // A failure on a line table discards what was read before it.
        mtPolozky.emptyTable(false);
    }
    return vysledek;
}

// The host stores dates as day numbers; 0 means no date and gives empty text.
QString TextDatum(const host::Variant& hodnota, const app::SystemFormats& formaty) {
    const double den = hodnota.toDate();
    return den != 0 ? formaty.dateText(daydate::toDate(den)) : QString();
}

// Codes 1 and 4 both show "s DPH". An unknown code gives empty text.
QString TextCenaTyp(int kod) {
    switch (kod) {
    case 0:
        return QStringLiteral("bez DPH");
    case 1:
    case 4:
        return QStringLiteral("s DPH");
    case 2:
        return QStringLiteral("jen DPH");
    case 3:
        return QStringLiteral("jen základ");
    default:
        return QString();
    }
}

// Used for distribution lines, whose price type is a flag: true gives "DPH", false gives "Základ".
QString TextTypCena(bool dph) {
    return dph ? QStringLiteral("DPH") : QStringLiteral("Základ");
}

} // namespace arvelo::documents
