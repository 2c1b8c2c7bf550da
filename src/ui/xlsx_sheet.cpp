/*
 * Fills a worksheet template with data and writes the resulting sheet part, while TSdileneRetezce
 * gathers the shared-string table that the written cells point into. The constructor reads the
 * template: it first nests the repeated ranges (nacistPasma), then parses rows and cells, turning
 * text with "#." and "##" markers into segments and keeping formulas as text whose references are
 * rewritten at write time. Zapsat lays out every copy of every range from the data (rozlozit),
 * then streams the rows through TProud. During streaming, a stack of current copies (kontext)
 * tells each marker which record to show and each formula reference which output rows it now
 * covers. Finally the template's remaining elements are re-emitted with merges, page breaks and
 * area attributes moved to output rows.
 */
#include "ui/xlsx_sheet.h"

#include "host/day_date.h"
#include "ui/workbook_writer.h"
#include "ui/xlsx_package.h"
#include "ui/xlsx_xml.h"

#include <QFile>
#include <QLocale>
#include <algorithm>
#include <cstring>
#include <map>
#include <optional>
#include <unordered_map>
#include <unordered_set>

namespace arvelo::ui::xlsx {

// --- shared strings ---------------------------------------------------------------

int TSdileneRetezce::Text(const QString& text) {
    // The count grows on every call, repeats included, and becomes the sst count attribute;
    // uniqueCount is the number of items actually stored.
    ++m_odkazu;
    // Plain texts are deduplicated by their exact text, so a string used in many cells costs one
    // item; the returned index is its position in m_polozky.
    const auto it = m_texty.constFind(text);
    if (it != m_texty.constEnd()) {
        return it.value();
    }
    QByteArray xml = "<si><t xml:space=\"preserve\">";
    PridatText(xml, text);
    xml += "</t></si>";
    // The index is read before the push, so the first distinct text gets 0 and the next one 1.
    const int index = int(m_polozky.size());
    m_polozky.push_back(std::move(xml));
    m_texty.insert(text, index);
    return index;
}

// Rich items are deduplicated by their whole XML in a map of their own, so a rich item and a plain
// text with the same letters stay two separate items.
int TSdileneRetezce::Bohaty(const QByteArray& polozkaXml) {
    ++m_odkazu;
    const auto it = m_bohate.constFind(polozkaXml);
    if (it != m_bohate.constEnd()) {
        return it.value();
    }
    const int index = int(m_polozky.size());
    m_polozky.push_back(polozkaXml);
    m_bohate.insert(polozkaXml, index);
    return index;
}

// Items are written in insertion order, which is what makes every index returned by Text and
// Bohaty point at the matching si element.
QByteArray TSdileneRetezce::Xml() const {
    QByteArray out = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                     "<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
                     "count=\"";
    PridatCislo(out, std::int64_t(m_odkazu));
    out += "\" uniqueCount=\"";
    PridatCislo(out, std::int64_t(m_polozky.size()));
    out += "\">";
    for (const QByteArray& p : m_polozky) {
        out += p;
    }
    out += "</sst>";
    return out;
}

// --- the sheet --------------------------------------------------------------------

namespace {

// A template row whose text contains either marker is left out of the output; the second marker
// also puts a manual page break where the row would have been.
const QString kSmazatRadek = QStringLiteral("...delete row...");
const QString kZalomitStranku = QStringLiteral("...page break...");
// Excel keeps at most this many manual page breaks on a sheet.
constexpr int kMaxZlomu = 1026;

// One piece of a marker cell: either literal text, or a field of a table whose record is chosen by
// hloubka, an index into the kontext stack while writing.
struct TSegment {
    QString text; // literal text (when tabulka is null)
    TMemTable* tabulka = nullptr;
    int pole = -1;
    int hloubka = -1; // the repeated range that walks the table, -1: the table's cursor
};

// One template cell, reduced to what is needed to write it again at any output row; druh says
// which of the fields below is in use.
struct TBunka {
    enum class Druh { Prazdna, Hodnota, Retezec, Bohaty, Vzorec, Znacky };
    int sloupec = 0;
    // Column letters are computed once, so each copy of the row only appends its own row number.
    QByteArray pismena;
    // -1 means the cell had no s attribute; an empty cell without a style is then not written at
    // all.
    int styl = -1;
    Druh druh = Druh::Prazdna;
    QByteArray typ;     // Hodnota: the t attribute
    QByteArray hodnota; // Hodnota: the stored value, escaped
    QString text;       // Retezec: the text; Vzorec: the formula
    QByteArray bohaty;  // Bohaty: the item's XML
    // An array formula; it is written with a ref that covers only its own cell.
    bool maticovy = false;
    std::vector<TSegment> znacky;
};

struct TRadekSablony {
    int cislo = 0;
    // Kept pre-escaped so that writing a copy of the row only appends these bytes after the new r
    // attribute.
    QByteArray atributy; // every attribute but r and spans, escaped, each with a leading blank
    std::vector<TBunka> bunky;
};

// A merged area: template rows while in slouceni, output rows once in vystupSlouceni.
struct TSlouceni {
    int radek1, sloupec1, radek2, sloupec2;
};

// rodic and deti are indexes into Impl::pasma, and rodic -1 means the range sits directly on the
// sheet. hloubka is the nesting depth, 0 for a top-level range, which equals the range's position
// in the chain that retez returns for any of its rows.
struct TPasmoListu {
    TPasmo p;
    int rodic = -1;
    int hloubka = 0;
    std::vector<int> deti; // in row order
    // Counts the range's template rows minus the left-out ones; it stays 0 for ranges holding
    // nested ones, whose copies may differ in height.
    int vyskaKopie = 0;    // rows of one copy when it has no nested range
};

// The laid-out copies: an instance is one copy of a range (or the whole sheet),
// an expansion all copies of one nested range inside an instance.
struct TRozvoj;
// zacatek is the first output row of the copy and vyska the number of output rows it takes; deti
// has one expansion per nested range, in the same order as that range's deti.
struct TInstance {
    int zacatek = 0;
    int vyska = 0;
    std::vector<TRozvoj> deti;
};
// For a range without nested ones kopie stays empty and copy i starts at zacatek + i * vyskaKopie;
// otherwise kopie holds pocet laid-out copies.
struct TRozvoj {
    int zacatek = 0;
    int pocet = 0;
    int vyska = 0;
    std::vector<TInstance> kopie; // only for ranges that hold nested ones
};

// One entry per nesting level being written, outermost first, so kontext[h] is the copy of the
// range at depth h; segments and mapovatRadek index it by depth.
struct TKontext {
    int pasmo;
    int zacatek;
    const TInstance* instance; // null for a copy without nested ranges
    RecId zaznam;
};

// Buffered writing of the sheet part; every failure throws.
class TProud {
public:
    // The file is opened truncated at construction; failure throws at once with the device's error
    // text.
    explicit TProud(const QString& soubor) : m_soubor(soubor) {
        if (!m_soubor.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            throw TChybaSesitu(QStringLiteral("Dočasný soubor %1 nelze vytvořit (%2).")
                                   .arg(soubor, m_soubor.errorString()));
        }
        // moznaVyprazdnit runs only between whole rows, so the buffer can pass kBlok by up to one
        // row before it is written out; the extra capacity gives room for that.
        m_buf.reserve(kBlok + 4096);
    }
    QByteArray& buf() { return m_buf; }
    // Writes only once kBlok (1 MiB) has gathered, so the file sees a few large writes instead of
    // one per row.
    void moznaVyprazdnit() {
        if (m_buf.size() >= kBlok) {
            vyprazdnit();
        }
    }
    // Must be called to get the last partial block out; a failing flush throws before the file is
    // closed.
    void zavrit() {
        vyprazdnit();
        if (!m_soubor.flush()) {
            chyba();
        }
        m_soubor.close();
    }

private:
    static constexpr qsizetype kBlok = 1 << 20;
    void vyprazdnit() {
        // A short write counts as failure just like an error.
        if (!m_buf.isEmpty() && m_soubor.write(m_buf) != m_buf.size()) {
            chyba();
        }
        m_buf.clear();
    }
    [[noreturn]] void chyba() {
        throw TChybaSesitu(QStringLiteral("Dočasný soubor %1 nelze zapsat (%2).")
                               .arg(m_soubor.fileName(), m_soubor.errorString()));
    }
    QFile m_soubor;
    QByteArray m_buf;
};

// Letters, digits and underscore make up the property, data set and field names after "#." and
// "##"; a dot or anything else ends a name.
bool jeZnakJmena(QChar c) {
    return c.isLetterOrNumber() || c == u'_';
}

// Returns the first index at or after i that is not a name character, which equals i when no name
// starts there; callers test konec > start for that.
qsizetype konecJmena(const QString& s, qsizetype i) {
    while (i < s.size() && jeZnakJmena(s[i])) {
        ++i;
    }
    return i;
}

// Elements that can stand between sheetData and rowBreaks in the worksheet schema's order,
// rowBreaks itself included.
const char* kPoradiZaData[] = {
    "sheetCalcPr",  "sheetProtection", "protectedRanges",       "scenarios",
    "autoFilter",   "sortState",       "dataConsolidate",       "customSheetViews",
    "mergeCells",   "phoneticPr",      "conditionalFormatting", "dataValidations",
    "hyperlinks",   "printOptions",    "pageMargins",           "pageSetup",
    "headerFooter", "rowBreaks"};

// True for an element that must follow rowBreaks: any name not in the list above and not
// sheetData. zapsatKonec writes the breaks just before the first such element.
bool jeZaZlomy(const char* jmeno) {
    for (const char* j : kPoradiZaData) {
        if (std::strcmp(j, jmeno) == 0) {
            return false;
        }
    }
    return std::strcmp(jmeno, "sheetData") != 0;
}

} // namespace

// Holds the parsed template, the nesting of ranges, the layout built by Zapsat and the output
// collected while rows are written.
struct TListSablony::Impl {
    const TDatovyModul& modul;
    QString nazev;
    pugi::xml_document dokument;
    pugi::xml_node koren;
    // For a root named "x:worksheet" this is "x:"; for an unprefixed root it stays empty. Every
    // element written gets it.
    std::string prefix;               // the namespace prefix of the sheet's elements, with ":"
    std::vector<TRadekSablony> radky; // by row number
    std::vector<TPasmoListu> pasma;   // outer before inner, by first row
    // Top-level ranges in row order, the sheet's counterpart of TPasmoListu::deti.
    std::vector<int> korenDeti;
    std::unordered_set<int> vynechane;      // "...delete row..." and "...page break..." rows
    std::unordered_set<int> zlomy;          // "...page break..." rows
    std::multimap<int, TSlouceni> slouceni; // by first row
    std::vector<int> zlomySablony;          // rows that start a page in the template
    // The last template row that matters: the highest row with data, end of a merge or end of a
    // range.
    int posledniRadek = 0;

    // Layout of the whole sheet starting at output row 1; built by Zapsat before anything is
    // written.
    TInstance koren_;
    std::vector<TKontext> kontext;
    std::vector<TSlouceni> vystupSlouceni;
    std::vector<int> vystupZlomy;

    Impl(const TDatovyModul& m, const QString& n) : modul(m), nazev(n) {}

    // Builds a qualified address such as List1!C12 for error messages.
    QString adresa(int sloupec, int radek) const {
        return PrefixListu(nazev) + u'!' + AdresaBunky(sloupec, radek);
    }

    // --- the template --------------------------------------------------------------

    void nacistPasma(std::vector<TPasmo> vstup) {
        // First row ascending; on a tie the longer range comes first, so 5–10 is taken before 5–7
        // and can become its parent.
        std::sort(vstup.begin(), vstup.end(), [](const TPasmo& a, const TPasmo& b) {
            return a.prvni != b.prvni ? a.prvni < b.prvni : a.posledni > b.posledni;
        });
        for (TPasmo& p : vstup) {
            TPasmoListu pl;
            pl.p = std::move(p);
            // The innermost range already taken that holds this one is its parent.
            for (int i = int(pasma.size()) - 1; i >= 0; --i) {
                // Every range taken so far starts no later than this one, so one that neither
                // holds it nor ends before it must cut across its end, e.g. 3–6 followed by 5–8.
                const TPasmo& o = pasma[std::size_t(i)].p;
                if (pl.p.prvni >= o.prvni && pl.p.posledni <= o.posledni) {
                    pl.rodic = i;
                    break;
                }
                if (pl.p.prvni <= o.posledni) {
                    throw TChybaSesitu(
                        QStringLiteral("Opakované oblasti %1 a %2 na listu %3 se překrývají.")
                            .arg(o.nazev, pl.p.nazev, nazev));
                }
            }
            if (pl.rodic >= 0) {
                const TPasmo& o = pasma[std::size_t(pl.rodic)].p;
                // A range with exactly the same rows as its parent would be nested in itself; that
                // is refused.
                if (pl.p.prvni == o.prvni && pl.p.posledni == o.posledni) {
                    throw TChybaSesitu(
                        QStringLiteral("Opakované oblasti %1 a %2 na listu %3 mají stejné řádky.")
                            .arg(o.nazev, pl.p.nazev, nazev));
                }
                pl.hloubka = pasma[std::size_t(pl.rodic)].hloubka + 1;
            }
            pasma.push_back(std::move(pl));
            const int index = int(pasma.size()) - 1;
            const int rodic = pasma.back().rodic;
            // Siblings must not overlap either.
            std::vector<int>& sourozenci = rodic >= 0 ? pasma[std::size_t(rodic)].deti : korenDeti;
            // Only the last sibling needs checking: siblings arrive by first row, and every
            // earlier one already ended before the last.
            if (!sourozenci.empty()) {
                const TPasmo& predchozi = pasma[std::size_t(sourozenci.back())].p;
                if (predchozi.posledni >= pasma.back().p.prvni) {
                    throw TChybaSesitu(
                        QStringLiteral("Opakované oblasti %1 a %2 na listu %3 se překrývají.")
                            .arg(predchozi.nazev, pasma.back().p.nazev, nazev));
                }
            }
            sourozenci.push_back(index);
        }
    }

    // The ranges holding a row, outermost first.
    std::vector<int> retez(int radek) const {
        // Descends from the top-level ranges into the child that contains the row, level by level;
        // siblings do not overlap, so at most one matches per level. Row 7 with ranges 5–10
        // holding 7–8 gives the indexes of 5–10 and then 7–8.
        std::vector<int> r;
        const std::vector<int>* deti = &korenDeti;
        for (;;) {
            int nalezeno = -1;
            for (int d : *deti) {
                const TPasmo& p = pasma[std::size_t(d)].p;
                if (radek >= p.prvni && radek <= p.posledni) {
                    nalezeno = d;
                    break;
                }
            }
            if (nalezeno < 0) {
                return r;
            }
            r.push_back(nalezeno);
            deti = &pasma[std::size_t(nalezeno)].deti;
        }
    }

    // Splits a cell's text into segments: "#.name" is replaced at once by the module's property
    // value and merged into the surrounding literal, while "##field" or "##set.field" becomes a
    // field segment. A "#" not followed by a name stays literal. "Sum ##x kg" gives the literal
    // "Sum ", a field, and the literal " kg".
    std::vector<TSegment> znacky(const QString& text, int sloupec, int radek,
                                 const std::vector<int>& retezRadku) {
        std::vector<TSegment> out;
        QString literal;
        qsizetype i = 0;
        // Flushes pending literal text; it is called before each field so the order is kept and no
        // empty literal becomes a segment.
        const auto vydatLiteral = [&] {
            if (!literal.isEmpty()) {
                TSegment s;
                s.text = literal;
                out.push_back(std::move(s));
                literal.clear();
            }
        };
        while (i < text.size()) {
            if (text[i] == u'#' && i + 1 < text.size() && text[i + 1] == u'.') {
                const qsizetype konec = konecJmena(text, i + 2);
                if (konec > i + 2) {
                    const QString jmeno = text.mid(i + 2, konec - i - 2);
                    const std::optional<QString> hodnota = modul.Vlastnost(jmeno);
                    // Unknown properties stop the whole conversion with the cell's address.
                    if (!hodnota) {
                        throw TChybaSesitu(QStringLiteral("Neznámá vlastnost %1 v buňce %2.")
                                               .arg(jmeno, adresa(sloupec, radek)));
                    }
                    literal += *hodnota;
                    i = konec;
                    continue;
                }
            }
            if (text[i] == u'#' && i + 1 < text.size() && text[i + 1] == u'#') {
                const qsizetype konec1 = konecJmena(text, i + 2);
                if (konec1 > i + 2) {
                    QString sada;
                    QString pole = text.mid(i + 2, konec1 - i - 2);
                    qsizetype konec = konec1;
                    // The set form needs a name after the dot; for "##a." the field stays a and
                    // the dot is read as literal text.
                    if (konec1 + 1 < text.size() && text[konec1] == u'.') {
                        const qsizetype konec2 = konecJmena(text, konec1 + 1);
                        if (konec2 > konec1 + 1) {
                            sada = pole;
                            pole = text.mid(konec1 + 1, konec2 - konec1 - 1);
                            konec = konec2;
                        }
                    }
                    vydatLiteral();
                    out.push_back(segmentPole(sada, pole, sloupec, radek, retezRadku));
                    i = konec;
                    continue;
                }
            }
            literal += text[i];
            ++i;
        }
        vydatLiteral();
        return out;
    }

    // Without a set, the field belongs to the table of the innermost enclosing range and reads
    // that copy's record. With a set, it reads the record of the deepest enclosing range driven by
    // the same table, or, when none is, the table's current cursor (hloubka -1).
    TSegment segmentPole(const QString& sada, const QString& pole, int sloupec, int radek,
                         const std::vector<int>& retezRadku) const {
        TSegment s;
        if (sada.isEmpty()) {
            // A bare "##field" has no table to take outside a range, so it is refused.
            if (retezRadku.empty()) {
                throw TChybaSesitu(
                    QStringLiteral("Pole ##%1 v buňce %2 neleží v žádné opakované oblasti.")
                        .arg(pole, adresa(sloupec, radek)));
            }
            s.tabulka = pasma[std::size_t(retezRadku.back())].p.tabulka;
            s.hloubka = int(retezRadku.size()) - 1;
        } else {
            s.tabulka = modul.DatovaSada(sada);
            if (!s.tabulka) {
                throw TChybaSesitu(QStringLiteral("Neznámá datová sada %1 v buňce %2.")
                                       .arg(sada, adresa(sloupec, radek)));
            }
            // Searching from the inner end picks the innermost range using the table.
            for (int h = int(retezRadku.size()) - 1; h >= 0; --h) {
                if (pasma[std::size_t(retezRadku[std::size_t(h)])].p.tabulka == s.tabulka) {
                    s.hloubka = h;
                    break;
                }
            }
        }
        s.pole = s.tabulka->fieldIndex(pole);
        if (s.pole < 0) {
            throw TChybaSesitu(QStringLiteral("Datová sada %1 nemá pole %2 (buňka %3).")
                                   .arg(sada.isEmpty() ? s.tabulka->objectName() : sada, pole,
                                        adresa(sloupec, radek)));
        }
        return s;
    }

    // Parses the sheet XML into row and cell templates, then resolves markers, merges, template
    // page breaks and copy heights. nacistPasma must have run first, because markers and copy
    // heights read the ranges.
    void nacistList(const QByteArray& xml, const std::vector<TRetezecSablony>& retezce) {
        CistXml(dokument, xml, nazev);
        koren = dokument.document_element();
        const char* jmenoKorene = koren.name();
        if (const char* d = std::strchr(jmenoKorene, ':')) {
            prefix.assign(jmenoKorene, std::size_t(d - jmenoKorene + 1));
        }
        const pugi::xml_node data = Dite(koren, "sheetData");
        if (!data) {
            throw TChybaSesitu(QStringLiteral("List %1 šablony nemá data.").arg(nazev));
        }
        struct TSdileny {
            int radek, sloupec;
            QString vzorec;
        };
        // Shared formulas by their si: the master cell's formula and its position, used to rebuild
        // the formulas of the cells sharing it.
        std::unordered_map<int, TSdileny> sdilene;
        int dalsiRadek = 1;
        for (pugi::xml_node r = data.first_child(); r; r = r.next_sibling()) {
            if (std::strcmp(MistniJmeno(r), "row") != 0) {
                continue;
            }
            TRadekSablony radek;
            // A row without r continues from the previous row, as rows with implicit numbers do.
            radek.cislo = r.attribute("r").as_int(dalsiRadek);
            if (radek.cislo < 1 || radek.cislo > kMaxRadek) {
                throw TChybaSesitu(
                    QStringLiteral("List %1 šablony má chybné číslo řádku.").arg(nazev));
            }
            dalsiRadek = radek.cislo + 1;
            // r is rewritten for every copy and spans is dropped; all other attributes are kept,
            // re-escaped.
            for (pugi::xml_attribute a = r.first_attribute(); a; a = a.next_attribute()) {
                if (std::strcmp(a.name(), "r") == 0 || std::strcmp(a.name(), "spans") == 0) {
                    continue;
                }
                radek.atributy += ' ';
                radek.atributy += a.name();
                radek.atributy += "=\"";
                PridatText(radek.atributy, Text(a.value()));
                radek.atributy += '"';
            }
            // A cell without r takes the column after the previous cell in the same row.
            int dalsiSloupec = 1;
            for (pugi::xml_node c = r.first_child(); c; c = c.next_sibling()) {
                if (std::strcmp(MistniJmeno(c), "c") != 0) {
                    continue;
                }
                TBunka b;
                b.sloupec = dalsiSloupec;
                if (const char* ref = c.attribute("r").value(); *ref) {
                    int s = 0, rr = 0;
                    if (!CistAdresu(Text(ref), &s, &rr)) {
                        throw TChybaSesitu(QStringLiteral("List %1 šablony má chybnou adresu "
                                                          "buňky %2.")
                                               .arg(nazev, Text(ref)));
                    }
                    b.sloupec = s;
                }
                dalsiSloupec = b.sloupec + 1;
                b.pismena = PismenaSloupce(b.sloupec).toLatin1();
                if (pugi::xml_attribute s = c.attribute("s")) {
                    b.styl = s.as_int(-1);
                }
                const std::string typ = c.attribute("t").value();
                const pugi::xml_node f = Dite(c, "f");
                const pugi::xml_node v = Dite(c, "v");
                // A formula wins over any cached value, which is dropped; the output is written
                // without values.
                if (f) {
                    b.druh = TBunka::Druh::Vzorec;
                    b.text = Text(f.child_value());
                    const std::string ft = f.attribute("t").value();
                    // The master carries the text and the other cells have none; those are rebuilt
                    // by shifting the master's relative references. A master "A2+B2" in C2 gives
                    // "A5+B5" for C5, a shift of 3 rows and 0 columns. A dependent appearing
                    // before its master stays empty and ends as Prazdna.
                    if (ft == "shared") {
                        const int si = f.attribute("si").as_int(-1);
                        if (!b.text.isEmpty()) {
                            sdilene[si] = {radek.cislo, b.sloupec, b.text};
                        } else if (auto it = sdilene.find(si); it != sdilene.end()) {
                            b.text =
                                PosunoutVzorec(it->second.vzorec, radek.cislo - it->second.radek,
                                               b.sloupec - it->second.sloupec);
                        }
                    } else if (ft == "array") {
                        b.maticovy = true;
                    } else if (ft == "dataTable") {
                        b.druh = TBunka::Druh::Prazdna;
                    }
                    if (b.druh == TBunka::Druh::Vzorec && b.text.isEmpty()) {
                        b.druh = TBunka::Druh::Prazdna;
                    }
                } else if (typ == "s" || typ == "inlineStr") {
                    TRetezecSablony retezec;
                    if (typ == "s") {
                        const int index = v.text().as_int(-1);
                        if (index < 0 || std::size_t(index) >= retezce.size()) {
                            throw TChybaSesitu(QStringLiteral("Buňka %1 šablony odkazuje na "
                                                              "chybějící text.")
                                                   .arg(adresa(b.sloupec, radek.cislo)));
                        }
                        retezec = retezce[std::size_t(index)];
                    } else {
                        // An inline string's text comes from its t child or its runs; an item
                        // without a direct t child is rich and kept as XML for a Bohaty cell.
                        const pugi::xml_node is = Dite(c, "is");
                        retezec.text = textPolozky(is);
                        if (!Dite(is, "t")) {
                            QByteArray xml = "<si>";
                            for (pugi::xml_node d = is.first_child(); d; d = d.next_sibling()) {
                                PridatUzel(xml, d);
                            }
                            xml += "</si>";
                            retezec.bohatyXml = xml;
                        }
                    }
                    // Both markers are searched in the plain text, so rich formatting does not
                    // hide them.
                    if (retezec.text.contains(kSmazatRadek)) {
                        vynechane.insert(radek.cislo);
                    }
                    if (retezec.text.contains(kZalomitStranku)) {
                        vynechane.insert(radek.cislo);
                        zlomy.insert(radek.cislo);
                    }
                    // A "#" anywhere sends the cell to marker resolution, even for rich text,
                    // which is then written from its plain text only.
                    if (retezec.text.contains(u'#')) {
                        b.druh = TBunka::Druh::Znacky;
                        b.text = retezec.text;
                    } else if (!retezec.bohatyXml.isEmpty()) {
                        b.druh = TBunka::Druh::Bohaty;
                        b.bohaty = retezec.bohatyXml;
                    } else {
                        b.druh = TBunka::Druh::Retezec;
                        b.text = retezec.text;
                    }
                } else if (v) {
                    b.druh = TBunka::Druh::Hodnota;
                    // t is kept except for "n", which is the default, and "str", handled just
                    // below.
                    if (!typ.empty() && typ != "n" && typ != "str") {
                        b.typ = QByteArray(typ.c_str());
                    }
                    if (typ == "str") {
                        // A formula's cached text without its formula: keep it as text.
                        b.druh = TBunka::Druh::Retezec;
                        b.text = Text(v.child_value());
                    } else {
                        b.hodnota = EscapovatText(Text(v.child_value()));
                    }
                }
                // A cell with no formula, no string type and no v stays Prazdna and is written
                // only when it has a style.
                radek.bunky.push_back(std::move(b));
            }
            posledniRadek = std::max(posledniRadek, radek.cislo);
            radky.push_back(std::move(radek));
        }
        // najitRadek's lower_bound needs rows ordered by number, while r attributes in the file
        // decide the numbers.
        std::sort(radky.begin(), radky.end(),
                  [](const TRadekSablony& a, const TRadekSablony& b) { return a.cislo < b.cislo; });

        // Markers resolve only now that every range is known.
        for (TRadekSablony& r : radky) {
            // vynechane is also complete only here, so a marker cell in a row dropped by a later
            // cell is blanked rather than resolved, and unknown names in it throw nothing.
            const std::vector<int> rr = retez(r.cislo);
            for (TBunka& b : r.bunky) {
                if (b.druh != TBunka::Druh::Znacky) {
                    continue;
                }
                if (vynechane.contains(r.cislo)) {
                    b.druh = TBunka::Druh::Prazdna;
                    continue;
                }
                b.znacky = znacky(b.text, b.sloupec, r.cislo, rr);
                // Nothing left, e.g. the text was only a property with an empty value: the cell is
                // written as empty.
                if (b.znacky.empty()) {
                    b.druh = TBunka::Druh::Prazdna;
                } else if (b.znacky.size() == 1 && !b.znacky.front().tabulka) {
                    b.druh = TBunka::Druh::Retezec;
                    b.text = b.znacky.front().text;
                    b.znacky.clear();
                }
            }
        }

        if (const pugi::xml_node mc = Dite(koren, "mergeCells")) {
            for (pugi::xml_node m = mc.first_child(); m; m = m.next_sibling()) {
                const QString ref = Text(m.attribute("ref").value());
                const int dvojtecka = int(ref.indexOf(u':'));
                TSlouceni s{};
                // Refs that are a single cell or cannot be read are skipped and vanish from the
                // output.
                if (dvojtecka < 0 ||
                    !CistAdresu(QStringView(ref).left(dvojtecka), &s.sloupec1, &s.radek1) ||
                    !CistAdresu(QStringView(ref).mid(dvojtecka + 1), &s.sloupec2, &s.radek2)) {
                    continue;
                }
                slouceni.emplace(s.radek1, s);
                // A merge reaching past the last row with data extends the rows that are laid out.
                posledniRadek = std::max(posledniRadek, s.radek2);
            }
        }
        if (const pugi::xml_node rb = Dite(koren, "rowBreaks")) {
            for (pugi::xml_node b = rb.first_child(); b; b = b.next_sibling()) {
                // Stored as id + 1, the row that starts the new page; zapsatZlomy writes r - 1
                // back.
                zlomySablony.push_back(b.attribute("id").as_int() + 1);
            }
        }
        for (const TPasmoListu& p : pasma) {
            posledniRadek = std::max(posledniRadek, p.p.posledni);
        }
        // Example: a range over rows 4–6 with row 5 deleted gives vyskaKopie 2.
        for (TPasmoListu& p : pasma) {
            if (p.deti.empty()) {
                for (int r = p.p.prvni; r <= p.p.posledni; ++r) {
                    p.vyskaKopie += vynechane.contains(r) ? 0 : 1;
                }
            }
        }
    }

    // Concatenates the text of t children and of each run's t; other children of the item are
    // skipped.
    static QString textPolozky(const pugi::xml_node& polozka) {
        QString s;
        for (pugi::xml_node d = polozka.first_child(); d; d = d.next_sibling()) {
            const char* j = MistniJmeno(d);
            if (std::strcmp(j, "t") == 0) {
                s += Text(d.child_value());
            } else if (std::strcmp(j, "r") == 0) {
                s += Text(Dite(d, "t").child_value());
            }
        }
        return s;
    }

    // --- layout --------------------------------------------------------------------

    const std::vector<int>& detiPasma(int pasmo) const {
        // -1 stands for the sheet itself, spanning rows 1 to posledniRadek with korenDeti as its
        // ranges.
        return pasmo < 0 ? korenDeti : pasma[std::size_t(pasmo)].deti;
    }
    int prvniRadek(int pasmo) const { return pasmo < 0 ? 1 : pasma[std::size_t(pasmo)].p.prvni; }
    int posledniRadekPasma(int pasmo) const {
        return pasmo < 0 ? posledniRadek : pasma[std::size_t(pasmo)].p.posledni;
    }

    // Lays out one copy of a range (or the sheet, pasmo -1) starting at output row zacatek,
    // expanding each nested range by the records of its table. Sheet rows 1–3 with a one-row range
    // on row 2 and 4 records: row 1 goes to 1, the range to 2–5, row 3 to 6, and vyska is 6.
    TInstance rozlozit(int pasmo, int zacatek) {
        TInstance inst;
        inst.zacatek = zacatek;
        int pos = zacatek;
        const std::vector<int>& deti = detiPasma(pasmo);
        std::size_t di = 0;
        for (int q = prvniRadek(pasmo); q <= posledniRadekPasma(pasmo);) {
            if (di < deti.size() && pasma[std::size_t(deti[di])].p.prvni == q) {
                const TPasmoListu& c = pasma[std::size_t(deti[di])];
                TRozvoj r;
                r.zacatek = pos;
                TMemTable& t = *c.p.tabulka;
                // A range without nested ones needs no per-copy layout: all copies have the same
                // height.
                if (c.deti.empty()) {
                    r.pocet = t.recordCount();
                    r.vyska = r.pocet * c.vyskaKopie;
                } else {
                    const std::vector<RecId> ids = t.viewIds();
                    r.pocet = int(ids.size());
                    r.kopie.reserve(ids.size());
                    for (const RecId id : ids) {
                        // Each record becomes current before its copy is laid out, so whatever the
                        // nested layout reads from the tables sees that record.
                        t.gotoRecord(id);
                        r.kopie.push_back(rozlozit(deti[di], pos + r.vyska));
                        r.vyska += r.kopie.back().vyska;
                        if (pos + r.vyska > kMaxRadek + 1) {
                            // Stops laying out once past the limit; the check after the loop then
                            // throws.
                            break; // reported below
                        }
                    }
                }
                pos += r.vyska;
                // pos is the next free row, so kMaxRadek + 1 is still fine: the last copy then
                // ends on the sheet's last row.
                if (pos > kMaxRadek + 1) {
                    throw TChybaSesitu(
                        QStringLiteral("Výsledek by měl na listu %1 více řádků, než list sešitu "
                                       "pojme (%2).")
                            .arg(nazev, QLocale().toString(kMaxRadek)));
                }
                inst.deti.push_back(std::move(r));
                q = c.p.posledni + 1;
                ++di;
                continue;
            }
            // Left-out rows take no output row.
            if (!vynechane.contains(q)) {
                ++pos;
            }
            ++q;
        }
        inst.vyska = pos - zacatek;
        return inst;
    }

    // The output row of template row q inside one copy of a range (or the sheet),
    // q lying in no nested range of it.
    int poloha(int pasmo, int zacatek, const TInstance* inst, int q) const {
        int pos = zacatek;
        const std::vector<int>& deti = detiPasma(pasmo);
        std::size_t di = 0;
        const int konec = std::min(q, posledniRadekPasma(pasmo) + 1);
        int t = prvniRadek(pasmo);
        while (t < konec) {
            if (inst && di < deti.size() && pasma[std::size_t(deti[di])].p.prvni == t) {
                pos += inst->deti[di].vyska;
                t = pasma[std::size_t(deti[di])].p.posledni + 1;
                ++di;
                continue;
            }
            if (!vynechane.contains(t)) {
                ++pos;
            }
            ++t;
        }
        // A q past the range's end is counted one row per template row, without checking for
        // left-out rows.
        return pos + std::max(0, q - t);
    }

    // A child's position in its parent's deti is also the position of its expansion in an
    // instance's deti.
    int indexDitete(int pasmo, int dite) const {
        const std::vector<int>& deti = detiPasma(pasmo);
        return int(std::find(deti.begin(), deti.end(), dite) - deti.begin());
    }

    // The output rows of template row q in every copy reached from one instance,
    // through the nested ranges retez[k...]; nothing when there is no copy.
    std::optional<std::pair<int, int>> rozsah(int pasmo, int zacatek, const TInstance* inst, int q,
                                              const std::vector<int>& r, std::size_t k) const {
        if (k >= r.size()) {
            const int p = poloha(pasmo, zacatek, inst, q);
            return std::pair{p, p};
        }
        // inst is dereferenced only here, where q lies in a nested range; such a range's parent
        // always has an instance.
        const int c = r[k];
        const TRozvoj& rv = inst->deti[std::size_t(indexDitete(pasmo, c))];
        if (rv.pocet == 0) {
            return std::nullopt;
        }
        const TPasmoListu& pc = pasma[std::size_t(c)];
        if (pc.deti.empty()) {
            // Offset of q within one copy, taken from start 0. A leaf range on rows 2–3 of height
            // 2, starting at output row 5 with 3 copies, maps row 3 to 6 through 10.
            const int posun = poloha(c, 0, nullptr, q);
            return std::pair{rv.zacatek + posun,
                             rv.zacatek + (rv.pocet - 1) * pc.vyskaKopie + posun};
        }
        // The first row comes from the first copy that yields one and the last from the last;
        // copies whose nested range for q has no records are skipped.
        std::optional<int> prvni, posledni;
        for (const TInstance& i : rv.kopie) {
            if (auto s = rozsah(c, i.zacatek, &i, q, r, k + 1)) {
                prvni = s->first;
                break;
            }
        }
        for (auto it = rv.kopie.rbegin(); it != rv.kopie.rend(); ++it) {
            if (auto s = rozsah(c, it->zacatek, &*it, q, r, k + 1)) {
                posledni = s->second;
                break;
            }
        }
        if (!prvni || !posledni) {
            return std::nullopt;
        }
        return std::pair{*prvni, *posledni};
    }

    // Maps template row q to the output rows it stands for when seen from the copies in ktx. k
    // counts the ranges q shares with the current copies; from the innermost shared copy, q is one
    // row of that copy, while below it q spans every copy. With an empty ktx the mapping starts
    // from the whole sheet.
    std::pair<int, int> mapovatRadek(int q, const std::vector<TKontext>& ktx) const {
        const std::vector<int> r = retez(q);
        std::size_t k = 0;
        while (k < r.size() && k < ktx.size() && r[k] == ktx[k].pasmo) {
            ++k;
        }
        int pasmo = -1;
        int zacatek = 1;
        const TInstance* inst = &koren_;
        if (k > 0) {
            pasmo = ktx[k - 1].pasmo;
            zacatek = ktx[k - 1].zacatek;
            inst = ktx[k - 1].instance;
        }
        if (auto s = rozsah(pasmo, zacatek, inst, q, r, k)) {
            return *s;
        }
        // No copy at all: the row just above where the copies would be, so that
        // a SUM over them reads nothing.
        const int p =
            std::max(1, poloha(pasmo, zacatek, inst, pasma[std::size_t(r[k])].p.prvni) - 1);
        return {p, p};
    }

    // Rewrites one reference in place. Whole-column references and references to other sheets
    // (names compared without case) stay as they are, while cells, areas and whole rows get new
    // rows.
    void prevestOdkaz(TOdkaz& o, const std::vector<TKontext>& ktx) const {
        if (o.druh == TOdkaz::Druh::Sloupce) {
            return;
        }
        if (!o.list.isEmpty() && o.nazevListu().compare(nazev, Qt::CaseInsensitive) != 0) {
            return;
        }
        // For a single cell both ends come from the same template row.
        const int r2 = o.druh == TOdkaz::Druh::Bunka ? o.radek1 : o.radek2;
        const int a = mapovatRadek(o.radek1, ktx).first;
        const int b = mapovatRadek(r2, ktx).second;
        o.radek1 = a;
        // A cell that now covers several rows becomes an area with the same column and flags: =B2
        // pointing into a range with 4 copies at rows 2–5 becomes B2:B5.
        if (o.druh == TOdkaz::Druh::Bunka && a != b) {
            o.druh = TOdkaz::Druh::Oblast;
            o.sloupec2 = o.sloupec1;
            o.absSloupec2 = o.absSloupec1;
            o.absRadek2 = o.absRadek1;
        }
        o.radek2 = b;
    }

    // Space-separated areas ("A1:B2 D5") seen from outside every range.
    QString prevestSeznam(const QString& seznam) const {
        // Every area is mapped with an empty context, so a row inside a range covers all its
        // copies; repeated spaces collapse to one.
        QStringList casti = seznam.split(u' ', Qt::SkipEmptyParts);
        for (QString& c : casti) {
            c = PrevestOdkazy(c, [this](TOdkaz& o) { prevestOdkaz(o, {}); });
        }
        return casti.join(u' ');
    }

    // --- output --------------------------------------------------------------------

    TSdileneRetezce* retezce = nullptr;
    TStyly* styly = nullptr;
    // Null for a row number the template does not have.
    const TRadekSablony* najitRadek(int q) const {
        const auto it = std::lower_bound(radky.begin(), radky.end(), q,
                                         [](const TRadekSablony& r, int v) { return r.cislo < v; });
        return it != radky.end() && it->cislo == q ? &*it : nullptr;
    }

    RecId zaznam(const TSegment& s) const {
        // Depth-bound segments read the record of their copy in kontext; others read the table's
        // cursor.
        return s.hloubka >= 0 ? kontext[std::size_t(s.hloubka)].zaznam : s.tabulka->currentId();
    }

    // The locale-formatted text of one field, used when the field is only part of a longer text.
    QString textHodnoty(const TSegment& s) const {
        const RecId id = zaznam(s);
        if (id == NoRecord) {
            return {};
        }
        const Value& v = s.tabulka->valueAt(id, s.pole);
        if (v.isNull()) {
            return {};
        }
        switch (s.tabulka->fields()[std::size_t(s.pole)].type) {
        case FieldType::Amount:
            return v.toCurrency().format(2, QLocale());
        case FieldType::Date:
            // A date of 0 counts as no date and gives empty text.
            return v.toDate() == 0.0
                       ? QString()
                       : QLocale().toString(daydate::toDate(v.toDate()), QLocale::ShortFormat);
        default:
            return v.toString();
        }
    }

    // Leaves the c tag open so the caller can add a t attribute and content or close it.
    void zacatekBunky(QByteArray& o, const TBunka& b, int radek, int styl) const {
        o += "<";
        o += prefix.c_str();
        o += "c r=\"";
        o += b.pismena;
        PridatCislo(o, std::int64_t(radek));
        o += '"';
        if (styl >= 0) {
            o += " s=\"";
            PridatCislo(o, std::int64_t(styl));
            o += '"';
        }
    }
    // An unstyled empty cell is left out entirely; a styled one keeps its style at the new row.
    void prazdnaBunka(QByteArray& o, const TBunka& b, int radek) const {
        if (b.styl < 0) {
            return;
        }
        zacatekBunky(o, b, radek, b.styl);
        o += "/>";
    }
    // A null typ leaves out t, so the value is read as a number.
    void hodnotaBunky(QByteArray& o, const char* typ, const QByteArray& hodnota) const {
        if (typ) {
            o += " t=\"";
            o += typ;
            o += '"';
        }
        o += "><";
        o += prefix.c_str();
        o += "v>";
        o += hodnota;
        o += "</";
        o += prefix.c_str();
        o += "v></";
        o += prefix.c_str();
        o += "c>";
    }
    // Writes a shared-string cell pointing at index.
    void textovaBunka(QByteArray& o, const TBunka& b, int radek, int index) const {
        zacatekBunky(o, b, radek, b.styl);
        QByteArray v;
        PridatCislo(v, std::int64_t(index));
        hodnotaBunky(o, "s", v);
    }

    // A cell holding exactly one field keeps the field's type, written as a number, boolean, date
    // or shared text; anything else is joined into text.
    void zapsatZnacky(QByteArray& o, const TBunka& b, int radek) {
        if (b.znacky.size() == 1) {
            const TSegment& s = b.znacky.front();
            const RecId id = zaznam(s);
            if (id == NoRecord) {
                prazdnaBunka(o, b, radek);
                return;
            }
            const Value& v = s.tabulka->valueAt(id, s.pole);
            if (v.isNull()) {
                prazdnaBunka(o, b, radek);
                return;
            }
            QByteArray hodnota;
            switch (s.tabulka->fields()[std::size_t(s.pole)].type) {
            case FieldType::Amount:
                // Amounts go out as their exact decimal from the raw value, not through double.
                PridatDesetiny(hodnota, v.toCurrency().raw());
                zacatekBunky(o, b, radek, b.styl);
                hodnotaBunky(o, nullptr, hodnota);
                return;
            case FieldType::Integer:
                PridatCislo(hodnota, v.toInt());
                zacatekBunky(o, b, radek, b.styl);
                hodnotaBunky(o, nullptr, hodnota);
                return;
            case FieldType::Float:
                PridatCislo(hodnota, v.toDouble());
                zacatekBunky(o, b, radek, b.styl);
                hodnotaBunky(o, nullptr, hodnota);
                return;
            case FieldType::Boolean:
                zacatekBunky(o, b, radek, b.styl);
                hodnotaBunky(o, "b", v.toBool() ? QByteArray("1") : QByteArray("0"));
                return;
            case FieldType::Date: {
                const double den = v.toDate();
                if (den == 0.0) {
                    prazdnaBunka(o, b, radek);
                    return;
                }
                PridatCislo(hodnota, den);
                // The cell's style is swapped for a date style derived from it, so the serial day
                // shows as a date.
                zacatekBunky(o, b, radek, styly->DatovyStyl(b.styl));
                hodnotaBunky(o, nullptr, hodnota);
                return;
            }
            case FieldType::Text: {
                const QString text = v.toString();
                if (text.isEmpty()) {
                    prazdnaBunka(o, b, radek);
                    return;
                }
                textovaBunka(o, b, radek, retezce->Text(text));
                return;
            }
            }
        }
        // Reached for several segments and for single fields of types the switch above does not
        // handle.
        QString text;
        for (const TSegment& s : b.znacky) {
            text += s.tabulka ? textHodnoty(s) : s.text;
        }
        if (text.isEmpty()) {
            prazdnaBunka(o, b, radek);
        } else {
            textovaBunka(o, b, radek, retezce->Text(text));
        }
    }

    void zapsatBunku(QByteArray& o, const TBunka& b, int radek) {
        switch (b.druh) {
        case TBunka::Druh::Prazdna:
            prazdnaBunka(o, b, radek);
            return;
        case TBunka::Druh::Hodnota:
            zacatekBunky(o, b, radek, b.styl);
            hodnotaBunky(o, b.typ.isEmpty() ? nullptr : b.typ.constData(), b.hodnota);
            return;
        case TBunka::Druh::Retezec:
            if (b.text.isEmpty()) {
                prazdnaBunka(o, b, radek);
            } else {
                textovaBunka(o, b, radek, retezce->Text(b.text));
            }
            return;
        case TBunka::Druh::Bohaty:
            textovaBunka(o, b, radek, retezce->Bohaty(b.bohaty));
            return;
        case TBunka::Druh::Vzorec: {
            // References are mapped through the copies currently being written, so a formula in a
            // copy points into its own copy's rows.
            const QString vzorec =
                PrevestOdkazy(b.text, [this](TOdkaz& odkaz) { prevestOdkaz(odkaz, kontext); });
            zacatekBunky(o, b, radek, b.styl);
            o += "><";
            o += prefix.c_str();
            o += "f";
            if (b.maticovy) {
                o += " t=\"array\" ref=\"";
                o += b.pismena;
                PridatCislo(o, std::int64_t(radek));
                o += '"';
            }
            o += '>';
            PridatText(o, vzorec);
            o += "</";
            o += prefix.c_str();
            o += "f></";
            o += prefix.c_str();
            o += "c>";
            return;
        }
        case TBunka::Druh::Znacky:
            zapsatZnacky(o, b, radek);
            return;
        }
    }

    // Writes template row q as output row radek and records the merges that start on q. Merges are
    // handled before the lookup, so they are kept even for rows that have no cells.
    void zapsatRadek(TProud& proud, int q, int radek) {
        const TRadekSablony* r = najitRadek(q);
        const auto [od, po] = slouceni.equal_range(q);
        for (auto it = od; it != po; ++it) {
            const TSlouceni& s = it->second;
            // Only cells merged within one copy are copied with it.
            if (retez(s.radek2) != retez(s.radek1)) {
                continue;
            }
            // .second gives the last output row of the end row, as seen from the current copies.
            const int konec = mapovatRadek(s.radek2, kontext).second;
            vystupSlouceni.push_back({radek, s.sloupec1, konec, s.sloupec2});
        }
        // A template row without an element still takes its output row; the caller advances the
        // position.
        if (!r) {
            return;
        }
        QByteArray& o = proud.buf();
        o += '<';
        o += prefix.c_str();
        o += "row r=\"";
        PridatCislo(o, std::int64_t(radek));
        o += '"';
        o += r->atributy;
        o += '>';
        for (const TBunka& b : r->bunky) {
            zapsatBunku(o, b, radek);
        }
        o += "</";
        o += prefix.c_str();
        o += "row>";
        proud.moznaVyprazdnit();
    }

    // Writes one copy of a range (or the sheet) in the same order rozlozit laid it out, pushing a
    // kontext entry for each copy of a nested range while it is written.
    void zapsatRozsah(TProud& proud, int pasmo, int zacatek, const TInstance* inst) {
        int pos = zacatek;
        const std::vector<int>& deti = detiPasma(pasmo);
        std::size_t di = 0;
        for (int q = prvniRadek(pasmo); q <= posledniRadekPasma(pasmo);) {
            if (di < deti.size() && pasma[std::size_t(deti[di])].p.prvni == q) {
                const int c = deti[di];
                const TPasmoListu& pc = pasma[std::size_t(c)];
                const TRozvoj& rv = inst->deti[di];
                TMemTable& t = *pc.p.tabulka;
                const std::vector<RecId> ids = t.viewIds();
                // The layout was built from an earlier reading; a different record count would put
                // rows in the wrong places, so it is refused.
                if (int(ids.size()) != rv.pocet) {
                    throw TChybaSesitu(
                        QStringLiteral("Data sady %1 se během převodu změnila.").arg(pc.p.nazev));
                }
                for (int i = 0; i < rv.pocet; ++i) {
                    const TInstance* kopie = pc.deti.empty() ? nullptr : &rv.kopie[std::size_t(i)];
                    // Leaf copies follow each other at fixed distance; copy 2 of a 3-row range
                    // starting at row 10 starts at 16.
                    const int start = kopie ? kopie->zacatek : rv.zacatek + i * pc.vyskaKopie;
                    // Only copies holding nested ranges move the cursor, as rozlozit did; leaf
                    // copies pass their record through kontext alone.
                    if (kopie) {
                        t.gotoRecord(ids[std::size_t(i)]);
                    }
                    kontext.push_back({c, start, kopie, ids[std::size_t(i)]});
                    zapsatRozsah(proud, c, start, kopie);
                    kontext.pop_back();
                }
                // Jumps past the whole expansion, as laid out, whatever the nested writes did.
                pos = rv.zacatek + rv.vyska;
                q = pc.p.posledni + 1;
                ++di;
                continue;
            }
            // A page-break row is not written and takes no row; the break falls before the next
            // row written.
            if (zlomy.contains(q)) {
                pridatZlom(pos);
            } else if (!vynechane.contains(q)) {
                zapsatRadek(proud, q, pos);
                ++pos;
            }
            ++q;
        }
    }

    // A break before row 1 is meaningless and is dropped, as is a repeat of the last break and any
    // beyond kMaxZlomu. Template breaks come first and range breaks later, so Zapsat sorts and
    // deduplicates afterwards.
    void pridatZlom(int radek) {
        if (radek > 1 && int(vystupZlomy.size()) < kMaxZlomu &&
            (vystupZlomy.empty() || vystupZlomy.back() != radek)) {
            vystupZlomy.push_back(radek);
        }
    }

    // Copies the root element and its attributes, then every element before sheetData, and opens
    // sheetData for the rows.
    void zapsatZacatek(QByteArray& o, int pocetRadku, int posledniSloupec) {
        o += "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<";
        o += koren.name();
        for (pugi::xml_attribute a = koren.first_attribute(); a; a = a.next_attribute()) {
            o += ' ';
            o += a.name();
            o += "=\"";
            PridatText(o, Text(a.value()));
            o += '"';
        }
        o += '>';
        for (pugi::xml_node n = koren.first_child(); n; n = n.next_sibling()) {
            const char* j = MistniJmeno(n);
            if (std::strcmp(j, "sheetData") == 0) {
                break;
            }
            // The dimension is set to the output size, e.g. A1:F40 for 40 rows with cells up to
            // column F.
            if (std::strcmp(j, "dimension") == 0) {
                const QString ref =
                    QStringLiteral("A1:") +
                    AdresaBunky(std::max(1, posledniSloupec), std::max(1, pocetRadku));
                n.attribute("ref").set_value(ref.toUtf8().constData());
            }
            PridatUzel(o, n);
        }
        o += '<';
        o += prefix.c_str();
        o += "sheetData>";
    }

    // Written in place of the template's mergeCells; nothing is written when no merge survived.
    void zapsatSlouceni(QByteArray& o) const {
        if (vystupSlouceni.empty()) {
            return;
        }
        o += '<';
        o += prefix.c_str();
        o += "mergeCells count=\"";
        PridatCislo(o, std::int64_t(vystupSlouceni.size()));
        o += "\">";
        for (const TSlouceni& s : vystupSlouceni) {
            o += '<';
            o += prefix.c_str();
            o += "mergeCell ref=\"";
            o += AdresaBunky(s.sloupec1, s.radek1).toLatin1();
            o += ':';
            o += AdresaBunky(s.sloupec2, s.radek2).toLatin1();
            o += "\"/>";
        }
        o += "</";
        o += prefix.c_str();
        o += "mergeCells>";
    }

    // Each output row that starts a page becomes a brk with id r - 1, all marked manual.
    void zapsatZlomy(QByteArray& o) const {
        if (vystupZlomy.empty()) {
            return;
        }
        o += '<';
        o += prefix.c_str();
        o += "rowBreaks count=\"";
        PridatCislo(o, std::int64_t(vystupZlomy.size()));
        o += "\" manualBreakCount=\"";
        PridatCislo(o, std::int64_t(vystupZlomy.size()));
        o += "\">";
        for (const int r : vystupZlomy) {
            o += '<';
            o += prefix.c_str();
            o += "brk id=\"";
            PridatCislo(o, std::int64_t(r - 1));
            o += "\" max=\"16383\" man=\"1\"/>";
        }
        o += "</";
        o += prefix.c_str();
        o += "rowBreaks>";
    }

    // Closes sheetData and re-emits the elements after it in template order, rewriting those that
    // hold rows. The page breaks go where the schema wants them: in place of the template's
    // rowBreaks, before the first element that must follow them, or at the end.
    void zapsatKonec(QByteArray& o) {
        o += "</";
        o += prefix.c_str();
        o += "sheetData>";
        bool zaDaty = false;
        bool zlomyZapsany = false;
        for (pugi::xml_node n = koren.first_child(); n; n = n.next_sibling()) {
            const char* j = MistniJmeno(n);
            if (!zaDaty) {
                zaDaty = std::strcmp(j, "sheetData") == 0;
                continue;
            }
            if (!zlomyZapsany && jeZaZlomy(j)) {
                zapsatZlomy(o);
                zlomyZapsany = true;
            }
            // The template's merges are replaced by the output merges collected while writing.
            if (std::strcmp(j, "mergeCells") == 0) {
                zapsatSlouceni(o);
                continue;
            }
            if (std::strcmp(j, "rowBreaks") == 0) {
                if (!zlomyZapsany) {
                    zapsatZlomy(o);
                    zlomyZapsany = true;
                }
                continue;
            }
            if (std::strcmp(j, "headerFooter") == 0) {
                // Properties in each header and footer part are replaced with their values.
                for (pugi::xml_node d = n.first_child(); d; d = d.next_sibling()) {
                    const QString text = zahlavi(Text(d.child_value()));
                    d.text().set(text.toUtf8().constData());
                }
            } else if (std::strcmp(j, "autoFilter") == 0) {
                prevestAtribut(n, "ref");
            } else if (std::strcmp(j, "conditionalFormatting") == 0) {
                prevestAtribut(n, "sqref");
            } else if (std::strcmp(j, "dataValidations") == 0 ||
                       std::strcmp(j, "hyperlinks") == 0 ||
                       std::strcmp(j, "protectedRanges") == 0) {
                for (pugi::xml_node d = n.first_child(); d; d = d.next_sibling()) {
                    prevestAtribut(d, "sqref");
                    prevestAtribut(d, "ref");
                }
            }
            PridatUzel(o, n);
        }
        // No element after the data needed to follow the breaks, so they close the sheet.
        if (!zlomyZapsany) {
            zapsatZlomy(o);
        }
        o += "</";
        o += koren.name();
        o += '>';
    }

    // Properties in the printed header and footer; "&" starts a code there.
    QString zahlavi(const QString& text) const {
        // A property value "A&B" is written as "A&&B", so it prints as text.
        QString out;
        qsizetype i = 0;
        while (i < text.size()) {
            if (text[i] == u'#' && i + 1 < text.size() && text[i + 1] == u'.') {
                const qsizetype konec = konecJmena(text, i + 2);
                if (konec > i + 2) {
                    const QString jmeno = text.mid(i + 2, konec - i - 2);
                    const std::optional<QString> hodnota = modul.Vlastnost(jmeno);
                    if (!hodnota) {
                        throw TChybaSesitu(
                            QStringLiteral("Neznámá vlastnost %1 v záhlaví nebo zápatí listu %2.")
                                .arg(jmeno, nazev));
                    }
                    QString h = *hodnota;
                    out += h.replace(u'&', QStringLiteral("&&"));
                    i = konec;
                    continue;
                }
            }
            out += text[i++];
        }
        return out;
    }

    // Rewrites the attribute in the parsed document itself, just before PridatUzel copies the node
    // out.
    void prevestAtribut(pugi::xml_node n, const char* jmeno) const {
        if (pugi::xml_attribute a = n.attribute(jmeno)) {
            a.set_value(prevestSeznam(Text(a.value())).toUtf8().constData());
        }
    }
};

// Ranges are nested before the sheet is read, because marker resolution and copy heights need
// them.
TListSablony::TListSablony(const QString& nazev, const QByteArray& xml,
                           const std::vector<TRetezecSablony>& retezce, std::vector<TPasmo> pasma,
                           const TDatovyModul& modul)
    : m_nazev(nazev), d(std::make_unique<Impl>(modul, nazev)) {
    d->nacistPasma(std::move(pasma));
    d->nacistList(xml, retezce);
}

TListSablony::~TListSablony() = default;

// Lays out the sheet, checks it fits, maps the template's own page breaks, streams every row and
// then writes the closing elements. retezce and styly are kept for the writing helpers and must
// outlive this call.
void TListSablony::Zapsat(const QString& soubor, TSdileneRetezce& retezce, TStyly& styly) {
    d->retezce = &retezce;
    d->styly = &styly;
    d->koren_ = d->rozlozit(-1, 1);
    // vyska counts the output rows from row 1, so it must not pass the sheet's last row.
    if (d->koren_.vyska > kMaxRadek) {
        throw TChybaSesitu(QStringLiteral("Výsledek by měl na listu %1 více řádků, než list sešitu "
                                          "pojme (%2).")
                               .arg(m_nazev, QLocale().toString(kMaxRadek)));
    }
    int posledniSloupec = 1;
    // Cells stay in column order within a row, so the last cell of each row gives its widest
    // column.
    for (const TRadekSablony& r : d->radky) {
        if (!r.bunky.empty()) {
            posledniSloupec = std::max(posledniSloupec, r.bunky.back().sloupec);
        }
    }
    // Only breaks on rows outside every range are kept; each moves to the output row its template
    // row maps to.
    for (const int r : d->zlomySablony) {
        if (d->retez(r).empty()) {
            d->pridatZlom(d->mapovatRadek(r, {}).first);
        }
    }
    TProud proud(soubor);
    d->zapsatZacatek(proud.buf(), d->koren_.vyska, posledniSloupec);
    // The sheet is written with the root layout from output row 1 and an empty kontext.
    d->zapsatRozsah(proud, -1, 1, &d->koren_);
    // Breaks from the template and from marker rows arrive in two batches, so they are merged
    // here.
    std::sort(d->vystupZlomy.begin(), d->vystupZlomy.end());
    d->vystupZlomy.erase(std::unique(d->vystupZlomy.begin(), d->vystupZlomy.end()),
                         d->vystupZlomy.end());
    d->zapsatKonec(proud.buf());
    proud.zavrit();
}

// Maps a reference as seen from outside every range, through the layout in koren_ that Zapsat
// builds.
void TListSablony::PrevestOdkaz(TOdkaz& odkaz) const {
    d->prevestOdkaz(odkaz, {});
}

} // namespace arvelo::ui::xlsx
